#pragma once

#include <string>
#include <vector>

#include "locator/Locator.h"

namespace fernwick {

// How a configuration ended, as `configure --json` reports it.
enum class ConfigureOutcome {
    Accepted,
    NegotiatedAndAccepted,  // taken after the device asked for a new digest
    Refused,
    NoAnswer,
    NegotiationIncomplete,
};

// By the target's last answer, and whether the record went out more than once
// because the device asked for a new digest.
ConfigureOutcome OutcomeOf(ConfigureAnswer lastAnswer, bool negotiated);

// {"outcome": "accepted" | "negotiated and accepted" | "refused" |
//  "no answer" | "negotiation incomplete", "device": {...},
//  "answer_address": "10.77.1.1" | null,
//  "ignored_answers": [{"address", "answer": "accepted" | "refused" |
//                       "new nonce", "count"}, ...]}
// the device as in SearchJson with the fields of the record last sent to it,
// the address its counted answer came from (none: null), and the answers
// with its MAC that came from other addresses.
std::string ConfigureJson(ConfigureOutcome outcome, const DeviceEntry& sent,
                          const std::string& answerAddress,
                          const std::vector<IgnoredAnswer>& ignored);

}  // namespace fernwick
