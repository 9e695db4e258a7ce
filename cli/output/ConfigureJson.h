#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commission/Outcome.h"
#include "locator/Locator.h"

namespace fernwick {

// How a configuration ended, as `configure --json` and `apply` report it: by
// the target's last answer, and whether the record went out more than once
// because the device asked for a new digest (NegotiatedAndAccepted).
ConfigurationAnswer OutcomeOf(ConfigureAnswer lastAnswer, bool negotiated);

// {"outcome": "accepted" | "negotiated and accepted" | "refused" |
//  "no answer" | "negotiation incomplete", "device": {...},
//  "answer_address": "10.77.1.1" | null,
//  "ignored_answers": [{"address", "answer": "accepted" | "refused" |
//                       "new nonce", "count"}, ...],
//  "lost_datagrams": N}
// the device as in SearchJson with the fields of the record last sent to it,
// the address its counted answer came from (none: null), the answers with
// its MAC that came from other addresses, and N as in SearchJson for the
// configuration exchange: with "no answer", the device's answer may have been
// among them.
std::string ConfigureJson(ConfigurationAnswer outcome, const DeviceEntry& sent,
                          const std::string& answerAddress,
                          const std::vector<IgnoredAnswer>& ignored, std::uint64_t lostDatagrams);

}  // namespace fernwick
