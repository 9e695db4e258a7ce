/*
 * Plans one change to a scripted device, then judges it by two things: the answer to the
 * configuration and the record seen in the check afterwards. Judge gives the verdict, the
 * differing fields and whether an answer was lost, and ReasonText puts the cause into words.
 * ApplyExitStatus then reduces the verdicts of a run to one status. The wording and the number of
 * a refused plan are pinned too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "commission/Outcome.h"

// The verdict on each device once its configuration was sent and the
// segment searched again, and the exit status of the whole run.
namespace fernwick::test {
namespace {

using Answer = ConfigurationAnswer;

// What the check shows of the device.
enum class Check { Nothing, Before, Plan, PlanButLocation };

// No answer value at all means that nothing was sent, which differs from Answer::NoAnswer, where a
// configuration went out and stayed unanswered.
struct JudgeCase {
    const char* name;
    std::optional<Answer> answer;
    Check check;
    Verdict verdict;
    std::string reason;
    bool answerLost;
};

// Lets GoogleTest print the name of the case instead of its bytes.
void PrintTo(const JudgeCase& c, std::ostream* os) {
    *os << c.name;
}

class JudgeDevice : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeDevice, ByTheAnswerAndWhatTheCheckShows) {
    const JudgeCase& c = GetParam();
    const auto plan =
        PlanOf("mac,location,ip_address\r\n00:1A:2B:00:00:01,Hall C,10.0.0.21\r\n", {Found(1)});
    // Stops here if the plan is not exactly one device, since plan[0] is used from here on.
    ASSERT_EQ(plan.size(), 1U);
    std::optional<DeviceRecord> checked;
    if (c.check == Check::Before) {
        // The device as it was found, as if the configuration had not reached it.
        checked = plan[0].found.m_record;
    } else if (c.check != Check::Nothing) {
        // Starts from the record the plan leads to, so a difference is only what is changed below.
        checked = plan[0].configured.m_record;
        checked->set_user_name("");  // a device does not report the user name it was sent
        if (c.check == Check::PlanButLocation) {
            // Neither the old location nor the planned one, so just this field differs while
            // ip_address is as planned.
            checked->set_location("Hall Z");
        }
    }

    const DeviceOutcome outcome = Judge(plan[0], c.answer, checked);

    EXPECT_EQ(outcome.verdict, c.verdict);
    EXPECT_EQ(outcome.answer, c.answer);
    EXPECT_EQ(ReasonText(outcome), c.reason);
    EXPECT_EQ(outcome.answer_lost, c.answerLost);
}

// A refusal stands even if the check shows the plan. A missing answer does not count against a
// device whose check shows the plan: it is verified, with answer_lost set. An accepted
// configuration, on the other hand, is not enough without a check that agrees. With no record from
// the check the reason is the same whether the configuration was accepted or not, and a verdict
// other than NotVerified has no reason text.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeDevice,
    ::testing::Values(
        JudgeCase{"NothingSent", std::nullopt, Check::Nothing, Verdict::Unchanged, "", false},
        JudgeCase{"Accepted", Answer::Accepted, Check::Plan, Verdict::Verified, "", false},
        JudgeCase{"Negotiated", Answer::NegotiatedAndAccepted, Check::Plan, Verdict::Verified, "",
                  false},
        JudgeCase{"AnswerLost", Answer::NoAnswer, Check::Plan, Verdict::Verified, "", true},
        JudgeCase{"NotTaken", Answer::NoAnswer, Check::Before, Verdict::NotVerified,
                  "no answer to the configuration, and the check shows location, ip_address "
                  "otherwise",
                  false},
        JudgeCase{"SilentThroughout", Answer::NoAnswer, Check::Nothing, Verdict::NotVerified,
                  "no answer to the check", false},
        JudgeCase{"AcceptedButSilentAtTheCheck", Answer::Accepted, Check::Nothing,
                  Verdict::NotVerified, "no answer to the check", false},
        JudgeCase{"AcceptedButAFieldDiffers", Answer::Accepted, Check::PlanButLocation,
                  Verdict::NotVerified, "the check shows location otherwise", false},
        JudgeCase{"Refused", Answer::Refused, Check::Before, Verdict::Refused, "", false},
        JudgeCase{"RefusedWhateverTheCheckShows", Answer::Refused, Check::Plan, Verdict::Refused,
                  "", false},
        JudgeCase{"NegotiationIncomplete", Answer::NegotiationIncomplete, Check::Before,
                  Verdict::NegotiationIncomplete, "", false}),
    [](const ::testing::TestParamInfo<JudgeCase>& c) { return std::string(c.param.name); });

// Case counts: "hall c" differs from the planned "Hall C". The value shown comes first and the one
// sent second, and ip_address is not listed because it matches.
TEST(Judge, SaysWhatTheCheckShowsBesideWhatWasSent) {
    const auto plan =
        PlanOf("mac,location,ip_address\r\n00:1A:2B:00:00:01,Hall C,10.0.0.21\r\n", {Found(1)});
    ASSERT_EQ(plan.size(), 1U);
    DeviceRecord checked = plan[0].configured.m_record;
    checked.set_location("hall c");
    EXPECT_EQ(Judge(plan[0], Answer::Accepted, checked).differing,
              (std::vector<FieldChange>{{PlanColumn::Location, "hall c", "Hall C", true}}));
}

// The loops cover only the values listed, so a new answer or verdict needs its line here to have
// its words checked.
TEST(Words, AreThoseOfTheReport) {
    const std::vector<std::pair<Answer, std::string>> answers = {
        {Answer::Accepted, "accepted"},
        {Answer::NegotiatedAndAccepted, "negotiated and accepted"},
        {Answer::Refused, "refused"},
        {Answer::NoAnswer, "no answer"},
        {Answer::NegotiationIncomplete, "negotiation incomplete"},
    };
    for (const auto& [answer, words] : answers) {
        EXPECT_EQ(AnswerWords(answer), words);
    }
    const std::vector<std::pair<Verdict, std::string>> verdicts = {
        {Verdict::Verified, "verified"},
        {Verdict::Unchanged, "unchanged"},
        {Verdict::Refused, "refused"},
        {Verdict::NegotiationIncomplete, "negotiation incomplete"},
        {Verdict::NotVerified, "not verified"},
    };
    for (const auto& [verdict, words] : verdicts) {
        EXPECT_EQ(VerdictWords(verdict), words);
    }
}

// The cases step up through the order: negotiation incomplete outweighs verified, not verified
// outweighs that, and refused outweighs not verified. The last case puts Refused in the middle, so
// taking just the first or last verdict would fail. No devices at all counts as done.
TEST(ApplyExitStatus, TheWorstVerdictDecides) {
    const struct {
        std::vector<Verdict> verdicts;
        ApplyExit exit;
    } cases[] = {
        {{}, ApplyExit::Done},
        {{Verdict::Verified, Verdict::Unchanged}, ApplyExit::Done},
        {{Verdict::Verified, Verdict::NegotiationIncomplete}, ApplyExit::NegotiationIncomplete},
        {{Verdict::NegotiationIncomplete, Verdict::NotVerified}, ApplyExit::NotVerified},
        {{Verdict::NotVerified, Verdict::Refused, Verdict::Verified}, ApplyExit::Refused},
    };
    for (const auto& c : cases) {
        std::vector<DeviceOutcome> outcomes;
        for (const Verdict verdict : c.verdicts) {
            // Only the verdict is filled in; the rest is left empty, as the exit status must not
            // depend on it.
            outcomes.push_back({verdict, {}, {}, {}, false});
        }
        EXPECT_EQ(ApplyExitStatus(outcomes), c.exit) << outcomes.size();
    }
    // Checked as a number because that is what the caller of a program gets to see. None of the
    // verdict lists above leads to it.
    EXPECT_EQ(static_cast<int>(ApplyExit::PlanRefused), 2);
}

}  // namespace
}  // namespace fernwick::test
