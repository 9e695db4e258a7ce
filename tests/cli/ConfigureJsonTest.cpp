/*
 * Checks the JSON that configure writes, from the choice of the outcome to the finished document.
 * OutcomeOf turns the last answer into an outcome, ConfigureJson writes that outcome with the
 * device's record, and the last test runs the whole command against scripted devices to see both
 * at work.
 */
#include "cli/output/ConfigureJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "ScriptedDevices.h"
#include "TypedPassword.h"
#include "cli/commands/Commands.h"

namespace fernwick::test {
namespace {

TEST(ConfigureJson, TheOutcomeByTheLastAnswerAndWhetherTheDeviceAskedForANewDigest) {
    const struct {
        ConfigureAnswer last;
        // Makes a difference only for a device that took the configuration: after a negotiation,
        // Configured becomes NegotiatedAndAccepted, whereas a refusal stays Refused either way.
        bool negotiated;
        ConfigurationAnswer expected;
    } cases[] = {
        {ConfigureAnswer::Configured, false, ConfigurationAnswer::Accepted},
        {ConfigureAnswer::Configured, true, ConfigurationAnswer::NegotiatedAndAccepted},
        {ConfigureAnswer::WrongPassword, false, ConfigurationAnswer::Refused},
        {ConfigureAnswer::WrongPassword, true, ConfigurationAnswer::Refused},
        {ConfigureAnswer::None, false, ConfigurationAnswer::NoAnswer},
        {ConfigureAnswer::Negotiating, true, ConfigurationAnswer::NoAnswer},
        {ConfigureAnswer::NegotiationIncomplete, true, ConfigurationAnswer::NegotiationIncomplete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.last));
        EXPECT_EQ(OutcomeOf(c.last, c.negotiated), c.expected);
    }
}

TEST(ConfigureJson, TheOutcomesAsTheyAreWritten) {
    // The password is a word that can be searched for in the document, to show that the entry's
    // password does not leak into it.
    const DeviceEntry sent{"10.77.1.1", "secret", FoundRecord(1)};
    const struct {
        ConfigurationAnswer outcome;
        const char* text;
    } cases[] = {
        {ConfigurationAnswer::Accepted, "accepted"},
        {ConfigurationAnswer::NegotiatedAndAccepted, "negotiated and accepted"},
        {ConfigurationAnswer::Refused, "refused"},
        {ConfigurationAnswer::NoAnswer, "no answer"},
        {ConfigurationAnswer::NegotiationIncomplete, "negotiation incomplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string document = ConfigureJson(c.outcome, sent, "10.77.1.1", {}, 3);
        EXPECT_EQ(nlohmann::json::parse(document)["outcome"], c.text);
        // The count passed in above has to come back as a number, whatever the outcome.
        EXPECT_EQ(nlohmann::json::parse(document)["lost_datagrams"], 3);
        EXPECT_EQ(document.find("secret"), std::string::npos);  // the password is never shown
    }
}

// `configure --json` over devices that answer as told: one document on
// stdout, and the record as it went out last.
TEST(ConfigureJson, ConfigureWritesOneDocumentWithTheRecordAsSent) {
    const struct {
        ScriptedDevices::ConfigureReply reply;
        ExitStatus status;
        const char* outcome;
    } cases[] = {
        {ScriptedDevices::ConfigureReply::Echo, EXIT_OK, "accepted"},
        {ScriptedDevices::ConfigureReply::NewNonceOnce, EXIT_OK, "negotiated and accepted"},
        {ScriptedDevices::ConfigureReply::EmptyDigest, EXIT_WRONG_PASSWORD, "refused"},
        {ScriptedDevices::ConfigureReply::Silence, EXIT_NO_RESPONSE, "no answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        // New devices for each row, because the reply mode and the requests received belong to the
        // set.
        ScriptedDevices devices;
        devices.Add(FoundRecord(1), "10.77.1.1");
        devices.configureReply = c.reply;
        NoExplanation quiet;
        std::ostringstream out;
        std::ostringstream err;
        const PasswordReader password = TypedPassword("pw");
        // The user name is given so that the refused row does not draw the hint about an empty
        // one, which would end up on stderr.
        EXPECT_EQ(RunConfigure(devices.socket, devices.Pace(), Mac(1),
                               {{ConfigField::Location, "--location", "Hall C"},
                                {ConfigField::UserName, "--user", "admin"}},
                               password, {OutputFormat::Json, quiet, out, err}),
                  c.status);
        // Parsing takes in the whole of stdout and throws on anything after the first document, so
        // it also proves that there is just one.
        const nlohmann::json document = nlohmann::json::parse(out.str());
        EXPECT_EQ(document["outcome"], c.outcome);
        EXPECT_EQ(document["device"]["address"], "10.77.1.1");
        EXPECT_EQ(document["device"]["mac"], "00:1A:2B:00:00:01");
        // The device answered the search with "Hall A", so this value shows that the document
        // holds the edited record and not the one found.
        EXPECT_EQ(document["device"]["location"], "Hall C");
        EXPECT_EQ(document["device"]["ip_address"], "10.77.1.1");
        EXPECT_TRUE(out.str().ends_with("}\n"));
        EXPECT_EQ(out.str().find("Searching"), std::string::npos);
        // Holds for the failing rows too: the outcome is told by the document and the exit status,
        // not by a message.
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
}  // namespace fernwick::test
