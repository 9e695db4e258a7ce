// What the commands say of the answers another host sends in a device's
// name: a conflict in a search, answers ignored in a configuration.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "ScriptedDevices.h"
#include "TypedPassword.h"
#include "cli/commands/Commands.h"

namespace fernwick::test {
namespace {

// The sentence both commands share; a search and a configuration each add their own ending, and
// the table prints it without one.
const std::string CONFLICT =
    "Different answers came for the device 00:1A:2B:00:00:01 from 10.77.1.1 and 10.77.1.66: "
    "another host may be answering in its name.";

// The device 1 at 10.77.1.1 and device 2, and another host at 10.77.1.66
// that answers the search with device 1's record under its own gateway.
void AddDevicesAndAForgery(ScriptedDevices& devices) {
    DeviceRecord forged = FoundRecord(1);
    forged.set_gateway(0x0A4D0142);
    StampChecksum(forged);
    // The answers are delivered in the order they are added, so the device's own comes before the
    // forged one; the JSON check of the gateway relies on that.
    devices.Add(FoundRecord(1), "10.77.1.1");
    devices.Add(forged, "10.77.1.66");
    devices.Add(FoundRecord(2), "10.77.1.2");
}

// A conflict does not fail the search: every format exits with EXIT_OK and puts the same line on
// stderr. They differ in what stdout says of it.
TEST(ForeignAnswers, ASearchReportsAConflictOnStderrAndInItsJsonAndTable) {
    const struct {
        OutputFormat format;
        const char* name;
    } cases[] = {
        {OutputFormat::Transcript, "transcript"},
        {OutputFormat::Json, "json"},
        {OutputFormat::Table, "table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each format, since the endpoint keeps the requests sent and the devices
        // remember how many they have handled.
        ScriptedDevices devices;
        AddDevicesAndAForgery(devices);
        NoExplanation quiet;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunSearch(devices.socket, devices.Pace(), {c.format, quiet, out, err}), EXIT_OK);
        EXPECT_EQ(err.str(), CONFLICT + " It cannot be configured from this search.\n");
        if (c.format == OutputFormat::Json) {
            const auto document = nlohmann::json::parse(out.str());
            // Three answers came in, but the two with device 1's MAC make one entry.
            ASSERT_EQ(document["devices"].size(), 2U);
            EXPECT_EQ(document["devices"][0]["gateway"], "10.77.0.1");  // the first answer's
            EXPECT_EQ(document["devices"][0]["conflict"],
                      nlohmann::json::parse(R"({"addresses": ["10.77.1.1", "10.77.1.66"]})"));
            EXPECT_FALSE(document["devices"][1].contains("conflict"));
        } else if (c.format == OutputFormat::Table) {
            // The table repeats the conflict below its last row, without the ending that stderr
            // has.
            EXPECT_TRUE(out.str().ends_with("  on\nConflict: " + CONFLICT + "\n")) << out.str();
        } else {
            // The transcript counts two devices and names the other host nowhere, so its reader
            // learns of the conflict from stderr alone.
            EXPECT_TRUE(out.str().ends_with("Search completed, 2 devices found.\n"));
            EXPECT_EQ(out.str().find("10.77.1.66"), std::string::npos);
        }
    }
}

// RunConfigure searches before it configures, and that search brings the conflict to light.
TEST(ForeignAnswers, ConfigureRefusesADeviceInConflictBeforeAnythingIsSent) {
    ScriptedDevices devices;
    AddDevicesAndAForgery(devices);
    NoExplanation quiet;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunConfigure(devices.socket, devices.Pace(), Mac(1),
                           {{ConfigField::UserName, "--user", "admin"}}, TypedPassword("pw"),
                           {OutputFormat::Json, quiet, out, err}),
              EXIT_USAGE);
    EXPECT_EQ(err.str(), CONFLICT +
                             " Nothing was sent to it; search again when only the device "
                             "answers.\n");
    // ConfigureRequests picks out requests by opcode, so the search that was sent does not count
    // here.
    EXPECT_TRUE(devices.ConfigureRequests().empty());
    // Even with JSON chosen, a refusal before sending leaves stdout empty.
    EXPECT_EQ(out.str(), "");
}

// The device 1 answers as told, and another host at 10.77.1.66 answers
// every request before it.
TEST(ForeignAnswers, ConfigureCountsOnlyTheDevicesAnswerAndReportsTheOthers) {
    using Reply = ScriptedDevices::ConfigureReply;
    // In each case the impostor's reply would lead to another outcome than the device's, so a
    // command that took the first answer would fail the test. In "forged acceptance" the echo
    // arrives first, yet the device's empty digest decides: EXIT_WRONG_PASSWORD.
    const struct {
        const char* name;
        Reply impostor;
        Reply device;
        ExitStatus status;
        const char* outcome;
        // Held as JSON so that nullptr can stand for null, the address when the device itself
        // stayed silent.
        nlohmann::json answerAddress;
        const char* ignoredAs;
        const char* saidOnStderr;
    } cases[] = {
        {"forged acceptance", Reply::Echo, Reply::EmptyDigest, EXIT_WRONG_PASSWORD, "refused",
         "10.77.1.1", "accepted", "it said the configuration was taken"},
        {"forged refusal", Reply::EmptyDigest, Reply::Echo, EXIT_OK, "accepted", "10.77.1.1",
         "refused", "it refused the password"},
        {"a nonce of its own", Reply::NewNonceOnce, Reply::Echo, EXIT_OK, "accepted", "10.77.1.1",
         "new nonce", "it asked for a digest over a nonce of its own"},
        {"forged acceptance of a silent device", Reply::Echo, Reply::Silence, EXIT_NO_RESPONSE,
         "no answer", nullptr, "accepted", "it said the configuration was taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDevices devices;
        devices.Add(FoundRecord(1), "10.77.1.1");
        // The impostor answers configuration requests only. The search therefore finds no
        // conflict, and the configuration is sent.
        devices.AddImpostor("10.77.1.66", c.impostor);
        devices.configureReply = c.device;
        NoExplanation quiet;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunConfigure(devices.socket, devices.Pace(), Mac(1),
                               {{ConfigField::UserName, "--user", "admin"}}, TypedPassword("pw"),
                               {OutputFormat::Json, quiet, out, err}),
                  c.status);

        const auto document = nlohmann::json::parse(out.str());
        EXPECT_EQ(document["outcome"], c.outcome);
        EXPECT_EQ(document["answer_address"], c.answerAddress);
        // One entry with a count of 1, as the impostor answered the single request once.
        const auto ignored = nlohmann::json::array(
            {{{"address", "10.77.1.66"}, {"answer", c.ignoredAs}, {"count", 1}}});
        EXPECT_EQ(document["ignored_answers"], ignored);
        EXPECT_EQ(err.str(), std::string("Ignored an answer for the device 00:1A:2B:00:00:01 from "
                                         "10.77.1.66, not the device's address: ") +
                                 c.saidOnStderr + ".\n");
        // Following the impostor's nonce would have sent a second request, with a digest of the
        // password over a nonce the other host chose.
        EXPECT_EQ(devices.ConfigureRequests().size(), 1U);  // no digest over its nonce
    }
}

}  // namespace
}  // namespace fernwick::test
