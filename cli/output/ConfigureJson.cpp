#include "cli/output/ConfigureJson.h"

#include "cli/commands/ForeignAnswers.h"
#include "cli/output/DeviceJson.h"

namespace fernwick {
namespace {

const char* OutcomeText(ConfigureOutcome outcome) {
    switch (outcome) {
        case ConfigureOutcome::Accepted:
            return "accepted";
        case ConfigureOutcome::NegotiatedAndAccepted:
            return "negotiated and accepted";
        case ConfigureOutcome::Refused:
            return "refused";
        case ConfigureOutcome::NoAnswer:
            return "no answer";
        case ConfigureOutcome::NegotiationIncomplete:
            return "negotiation incomplete";
    }
    return "no answer";
}

}  // namespace

ConfigureOutcome OutcomeOf(ConfigureAnswer lastAnswer, bool negotiated) {
    switch (lastAnswer) {
        case ConfigureAnswer::Configured:
            return negotiated ? ConfigureOutcome::NegotiatedAndAccepted
                              : ConfigureOutcome::Accepted;
        case ConfigureAnswer::WrongPassword:
            return ConfigureOutcome::Refused;
        case ConfigureAnswer::NegotiationIncomplete:
            return ConfigureOutcome::NegotiationIncomplete;
        case ConfigureAnswer::None:
        case ConfigureAnswer::Negotiating:
            return ConfigureOutcome::NoAnswer;
    }
    return ConfigureOutcome::NoAnswer;
}

std::string ConfigureJson(ConfigureOutcome outcome, const DeviceEntry& sent,
                          const std::string& answerAddress,
                          const std::vector<IgnoredAnswer>& ignored, std::uint64_t lostDatagrams) {
    Json others = Json::array();
    for (const IgnoredAnswer& answer : ignored) {
        others.push_back({{"address", answer.m_strAddress},
                          {"answer", IgnoredAnswerWord(answer.m_answer)},
                          {"count", answer.m_nCount}});
    }
    return PrintJson(
        {{"outcome", OutcomeText(outcome)},
         {"device", DeviceObject(sent)},
         {"answer_address", answerAddress.empty() ? Json(nullptr) : Json(answerAddress)},
         {"ignored_answers", std::move(others)},
         {"lost_datagrams", lostDatagrams}});
}

}  // namespace fernwick
