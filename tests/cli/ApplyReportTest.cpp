/*
 * Checks how the result of applying a plan is written as text lines, as JSON and as a table.
 * Reports are built by hand from a MAC, a list of field changes and an optional outcome, then
 * passed to ApplyText, ApplyJson or ApplyTable and compared with the full expected output. No
 * device or network takes part.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/output/ApplyReport.h"
#include "support/RecordBuilders.h"

namespace fernwick::test {
namespace {

// The literal is split after \x1B because a hexadecimal escape takes every hex digit that follows,
// and the B of "Hall B" would become part of it. The control byte is there to show the escaping:
// text and table print it as \x1b, while the JSON value keeps the character.
const std::vector<FieldChange> LOCATION = {{PlanColumn::Location, "Hall A",
                                            "Hall \x1B"
                                            "B"}};
// The false marks a change that is reported but not sent, which the text line words as "the
// device's own, not sent". The second entry leaves the flag at its default, and the JSON expects
// "sent": true for it.
const std::vector<FieldChange> ADDRESSES = {
    {PlanColumn::Address, "10.77.1.1", "10.77.1.9", false},
    {PlanColumn::IpAddress, "10.77.1.1", "10.77.4.1"},
};

// The two defaults fit an outcome with nothing to explain, so a case names a reason or a lost
// answer just where it has one.
DeviceOutcome Outcome(Verdict verdict, std::optional<ConfigurationAnswer> answer,
                      NotVerifiedReason reason = NotVerifiedReason::None, bool lost = false) {
    DeviceOutcome outcome;
    outcome.verdict = verdict;
    outcome.answer = answer;
    outcome.reason = reason;
    outcome.answer_lost = lost;
    return outcome;
}

// Each outcome in the words of a text line and of the JSON document, the
// device's text escaped on the line and in UTF-8 in the document.
TEST(ApplyReport, EachOutcomeInItsWords) {
    // Optional parts appear in the JSON only when they apply: "reason" for the unverified device,
    // "answer_lost" for the lost answer, and no "answer" where the outcome holds none. Without an
    // outcome the changes decide the wording: LOCATION has one to send and gives "would change",
    // while the lone unsent address gives "already matches" in text and "unchanged" in JSON.
    const struct {
        DeviceReport device;
        std::string line;
        nlohmann::json object;
    } cases[] = {
        {{Mac(1), LOCATION, Outcome(Verdict::Verified, ConfigurationAnswer::Accepted)},
         "00:1A:2B:00:00:01 verified (accepted): location \"Hall A\" \u2192 \"Hall \\x1bB\"\n",
         {{"mac", "00:1A:2B:00:00:01"},
          {"outcome", "verified"},
          {"answer", "accepted"},
          {"changes",
           {{"location",
             {{"from", "Hall A"},
              {"to",
               "Hall \x1B"
               "B"},
              {"sent", true}}}}}}},
        {{Mac(2), LOCATION,
          Outcome(Verdict::Verified, ConfigurationAnswer::NoAnswer, NotVerifiedReason::None, true)},
         "00:1A:2B:00:00:02 verified, its answer lost (no answer): location \"Hall A\" \u2192 "
         "\"Hall \\x1bB\"\n",
         {{"mac", "00:1A:2B:00:00:02"},
          {"outcome", "verified"},
          {"answer", "no answer"},
          {"answer_lost", true},
          {"changes",
           {{"location",
             {{"from", "Hall A"},
              {"to",
               "Hall \x1B"
               "B"},
              {"sent", true}}}}}}},
        {{Mac(3), ADDRESSES,
          Outcome(Verdict::NotVerified, ConfigurationAnswer::Accepted,
                  NotVerifiedReason::NoCheckAnswer)},
         "00:1A:2B:00:00:03 not verified: no answer to the check (accepted): address 10.77.1.1 "
         "\u2192 10.77.1.9 (the device's own, not sent), ip_address 10.77.1.1 \u2192 10.77.4.1\n",
         {{"mac", "00:1A:2B:00:00:03"},
          {"outcome", "not verified"},
          {"reason", "no answer to the check"},
          {"answer", "accepted"},
          {"changes",
           {{"address", {{"from", "10.77.1.1"}, {"to", "10.77.1.9"}, {"sent", false}}},
            {"ip_address", {{"from", "10.77.1.1"}, {"to", "10.77.4.1"}, {"sent", true}}}}}}},
        {{Mac(4), {}, Outcome(Verdict::Unchanged, std::nullopt)},
         "00:1A:2B:00:00:04 unchanged: no change\n",
         {{"mac", "00:1A:2B:00:00:04"},
          {"outcome", "unchanged"},
          {"changes", nlohmann::json::object()}}},
        // A dry run: no outcome yet.
        {{Mac(5), LOCATION, std::nullopt},
         "00:1A:2B:00:00:05 would change: location \"Hall A\" \u2192 \"Hall \\x1bB\"\n",
         {{"mac", "00:1A:2B:00:00:05"},
          {"outcome", "would change"},
          {"changes",
           {{"location",
             {{"from", "Hall A"},
              {"to",
               "Hall \x1B"
               "B"},
              {"sent", true}}}}}}},
        {{Mac(6), {ADDRESSES.front()}, std::nullopt},
         "00:1A:2B:00:00:06 already matches: address 10.77.1.1 \u2192 10.77.1.9 (the device's "
         "own, not sent)\n",
         {{"mac", "00:1A:2B:00:00:06"},
          {"outcome", "unchanged"},
          {"changes",
           {{"address", {{"from", "10.77.1.1"}, {"to", "10.77.1.9"}, {"sent", false}}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<DeviceReport> one{c.device};
        EXPECT_EQ(ApplyText(one), c.line);
        // Parsing the output first makes the comparison independent of key order and white space.
        // The expected object is wrapped as the single element of the "devices" array.
        EXPECT_EQ(nlohmann::json::parse(ApplyJson(one)), (nlohmann::json{{"devices", {c.object}}}));
    }
}

TEST(ApplyReport, TheTableAlignsItsColumnsUnderAHeading) {
    const std::vector<DeviceReport> devices = {
        {Mac(1), LOCATION, Outcome(Verdict::Refused, ConfigurationAnswer::Refused)},
        {Mac(2), {}, Outcome(Verdict::Unchanged, std::nullopt)},
    };
    // Each column is as wide as its longest cell plus two spaces: "unchanged" has 9 characters, so
    // ANSWER starts 11 after OUTCOME. The second device has no answer, and its cell is filled with
    // spaces so that "no change" still stands under CHANGES.
    EXPECT_EQ(ApplyTable(devices),
              "MAC                OUTCOME    ANSWER   CHANGES\n"
              "00:1A:2B:00:00:01  refused    refused  location \"Hall A\" \u2192 \"Hall \\x1bB\"\n"
              "00:1A:2B:00:00:02  unchanged           no change\n");
}

}  // namespace
}  // namespace fernwick::test
