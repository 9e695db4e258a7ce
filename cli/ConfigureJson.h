#pragma once

#include <cstdint>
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
//  "no answer" | "negotiation incomplete", "device": {...},
//  "lost_datagrams": N}, the device as in SearchJson with the fields of the
// record last sent to it, N as in SearchJson for the configuration exchange:
// with "no answer", the device's answer may have been among them.
std::string ConfigureJson(ConfigureOutcome outcome, const DeviceEntry& sent,
                          std::uint64_t lostDatagrams);

}  // namespace fernwick
