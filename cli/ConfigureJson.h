#pragma once

#include <string>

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
//  "no answer" | "negotiation incomplete", "device": {...}}, the device as in
// SearchJson with the fields of the record last sent to it.
std::string ConfigureJson(ConfigureOutcome outcome, const DeviceEntry& sent);

}  // namespace fernwick
