/*
 * Maps the end of a configuration exchange to the outcome used in reports, and writes that outcome
 * with the record sent and the answers ignored as one JSON document. The device fields come from
 * DeviceObject and the final text from PrintJson, which also escapes control characters.
 */
#include "cli/output/ConfigureJson.h"

#include "cli/commands/ForeignAnswers.h"
#include "cli/output/DeviceJson.h"

namespace fernwick {

ConfigurationAnswer OutcomeOf(ConfigureAnswer lastAnswer, bool negotiated) {
    switch (lastAnswer) {
        case ConfigureAnswer::Configured:
            return negotiated ? ConfigurationAnswer::NegotiatedAndAccepted
                              : ConfigurationAnswer::Accepted;
        case ConfigureAnswer::WrongPassword:
            return ConfigurationAnswer::Refused;
        case ConfigureAnswer::NegotiationIncomplete:
            return ConfigurationAnswer::NegotiationIncomplete;
        // An exchange that stops while still negotiating has brought no final answer, so it counts
        // the same as silence.
        case ConfigureAnswer::None:
        case ConfigureAnswer::Negotiating:
            return ConfigurationAnswer::NoAnswer;
    }
    // Reached only by a value outside the enumerators. Without a default label, a compiler can
    // warn when a new enumerator is not handled above.
    return ConfigurationAnswer::NoAnswer;
}

std::string ConfigureJson(ConfigurationAnswer outcome, const DeviceEntry& sent,
                          const std::string& answerAddress,
                          const std::vector<IgnoredAnswer>& ignored, std::uint64_t lostDatagrams) {
    // Created as an array so that no ignored answers print as [] and not as null.
    Json others = Json::array();
    for (const IgnoredAnswer& answer : ignored) {
        others.push_back({{"address", answer.m_strAddress},
                          {"answer", IgnoredAnswerWord(answer.m_answer)},
                          {"count", answer.m_nCount}});
    }
    return PrintJson(
        {{"outcome", AnswerWords(outcome)},
         {"device", DeviceObject(sent)},
         {"answer_address", answerAddress.empty() ? Json(nullptr) : Json(answerAddress)},
         {"ignored_answers", std::move(others)},
         {"lost_datagrams", lostDatagrams}});
}

}  // namespace fernwick
