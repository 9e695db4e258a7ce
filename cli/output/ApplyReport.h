#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commission/DevicePlan.h"
#include "commission/Outcome.h"

// What `fernwick apply` reports of each device of its plan, in the order of
// the plan: in a dry run what would change, else what became of it.
namespace fernwick {

struct DeviceReport {
    MacAddress mac{};
    std::vector<FieldChange> changes;      // DevicePlan::changes
    std::optional<DeviceOutcome> outcome;  // nothing in a dry run
};

// The changes as a line shows them: `location "Hall A" → "Hall B",
// ip_address 10.77.1.1 → 10.77.1.51`, the texts quoted and in UTF-8 with
// their control characters escaped; a field of the device's own that is not
// sent says so. "no change" for none.
std::string ChangesText(std::span<const FieldChange> changes);

// The outcome in words: its verdict, the reason of one not verified, and
// for one verified whose configuration had no answer, that the answer was
// lost. "would change" or "already matches" in a dry run.
std::string OutcomeText(const DeviceReport& device);

// One line per device: "00:1A:2B:00:01:01 verified (accepted): location
// "Hall A" → "Hall B"", the answer in brackets where one was sent.
std::string ApplyText(std::span<const DeviceReport> devices);

// The same in the aligned columns MAC, OUTCOME, ANSWER and CHANGES, two
// spaces apart, under a heading line.
std::string ApplyTable(std::span<const DeviceReport> devices);

// {"devices": [{"mac", "outcome", "reason"?, "answer"?, "answer_lost"?,
//   "changes": {column: {"from", "to", "sent"}}}]}: outcome as VerdictWords
// (in a dry run "would change" or "unchanged"), reason as ReasonText where
// not verified, answer as AnswerWords where one was sent, answer_lost true
// where the check shows what a configuration without answer sent.
std::string ApplyJson(std::span<const DeviceReport> devices);

}  // namespace fernwick
