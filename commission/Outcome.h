#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commission/DevicePlan.h"

// What became of each device of a plan once the configurations were sent and
// the segment searched again, and what the whole run exits with.
namespace fernwick {

// What the configuration exchange itself got, as `configure --json` says it.
enum class ConfigurationAnswer {
    Accepted,
    NegotiatedAndAccepted,
    Refused,  // user name or password
    NoAnswer,
    NegotiationIncomplete,
};

// "accepted", "negotiated and accepted", "refused", "no answer",
// "negotiation incomplete".
std::string_view AnswerWords(ConfigurationAnswer answer);

enum class Verdict {
    Verified,   // the check shows the plan
    Unchanged,  // the device matched the plan: nothing was sent
    Refused,
    NegotiationIncomplete,
    NotVerified,
};

// "verified", "unchanged", "refused", "negotiation incomplete",
// "not verified".
std::string_view VerdictWords(Verdict verdict);

enum class NotVerifiedReason {
    None,
    NotTaken,       // no answer to the configuration, and the check shows the old values
    NoCheckAnswer,  // the device did not answer the check
    FieldDiffers,   // taken, but the check shows other values
};

struct DeviceOutcome {
    Verdict verdict = Verdict::Unchanged;
    std::optional<ConfigurationAnswer> answer;  // nothing when nothing was sent
    NotVerifiedReason reason = NotVerifiedReason::None;
    // NotTaken, FieldDiffers: the fields sent that the check shows otherwise,
    // with what was sent ("to") and what the device reports ("from").
    std::vector<FieldChange> differing;
    // Verified although the configuration had no answer: the answer was lost.
    bool answer_lost = false;

    friend bool operator==(const DeviceOutcome&, const DeviceOutcome&) = default;
};

// The verdict on one device: `answer` is what its configuration got, nothing
// when it was not sent; `checked` is the record it answered the check with,
// nothing when it did not answer. Every setting column is compared, as the
// configuration sends them all. A refusal or an unfinished negotiation
// stands whatever the check shows: the device took nothing.
DeviceOutcome Judge(const DevicePlan& device, std::optional<ConfigurationAnswer> answer,
                    const std::optional<DeviceRecord>& checked);

// Why a device is not verified, for the report: "no answer to the
// configuration, and the check shows location, ip_address otherwise", "no
// answer to the check", "the check shows ip_address otherwise". Empty for a
// device that is not `NotVerified`.
std::string ReasonText(const DeviceOutcome& outcome);

// The exit statuses of `fernwick apply`, the same numbers as the other
// commands use for the same things.
enum class ApplyExit : int {
    Done = 0,                   // every device verified or unchanged
    PlanRefused = 2,            // nothing sent
    Refused = 3,                // some device refused the user name or password
    NotVerified = 4,            // some device does not show the plan
    NegotiationIncomplete = 5,  // some device never ended its negotiation
};

// By the outcomes of all devices, the worst first in the order of
// ApplyExit: a refusal says most (likely every device has the wrong
// password), then a device that does not show the plan.
ApplyExit ApplyExitStatus(std::span<const DeviceOutcome> outcomes);

}  // namespace fernwick
