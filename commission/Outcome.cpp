/*
 * Judges each device after a run and sums the run up in one exit status. Judge weighs the answer
 * to the configuration first and the check's record second, comparing the two records through
 * Differing. ReasonText puts the reason and the differing columns into words, and ApplyExitStatus
 * looks only at the verdicts.
 */
#include "commission/Outcome.h"

#include <algorithm>

namespace fernwick {
namespace {

// Wraps the record in an entry because ColumnValue takes one. The address and the empty text
// beside it do not affect the result, as SettingColumns includes neither address nor description.
std::vector<FieldChange> Differing(const DevicePlan& device, const DeviceRecord& checked) {
    const DeviceEntry reported{device.configured.m_strAddress, "", checked};
    std::vector<FieldChange> differing;
    for (const PlanColumn column : SettingColumns()) {
        std::string sent = ColumnValue(device.configured, column);
        std::string shown = ColumnValue(reported, column);
        if (sent != shown) {
            // The device's value is "from" and the value sent is "to", as if the change were still
            // to be made.
            differing.push_back({column, std::move(shown), std::move(sent), true});
        }
    }
    return differing;
}

std::string ColumnList(const std::vector<FieldChange>& changes) {
    std::string names;
    for (const FieldChange& change : changes) {
        names += (names.empty() ? "" : ", ") + std::string(ColumnName(change.column));
    }
    return names;
}

}  // namespace

// No default case, so a compiler that warns about unhandled enumerators can point here when one is
// added. The empty return is for a value outside the enum.
std::string_view AnswerWords(ConfigurationAnswer answer) {
    switch (answer) {
        case ConfigurationAnswer::Accepted:
            return "accepted";
        case ConfigurationAnswer::NegotiatedAndAccepted:
            return "negotiated and accepted";
        case ConfigurationAnswer::Refused:
            return "refused";
        case ConfigurationAnswer::NoAnswer:
            return "no answer";
        case ConfigurationAnswer::NegotiationIncomplete:
            return "negotiation incomplete";
    }
    return {};
}

std::string_view VerdictWords(Verdict verdict) {
    switch (verdict) {
        case Verdict::Verified:
            return "verified";
        case Verdict::Unchanged:
            return "unchanged";
        case Verdict::Refused:
            return "refused";
        case Verdict::NegotiationIncomplete:
            return "negotiation incomplete";
        case Verdict::NotVerified:
            return "not verified";
    }
    return {};
}

// Goes from the firmest evidence to the weakest: nothing sent, then the two answers that settle
// the verdict alone, then the check.
DeviceOutcome Judge(const DevicePlan& device, std::optional<ConfigurationAnswer> answer,
                    const std::optional<DeviceRecord>& checked) {
    DeviceOutcome outcome;
    outcome.answer = answer;
    if (!answer) {
        return outcome;  // Unchanged
    }
    if (*answer == ConfigurationAnswer::Refused) {
        outcome.verdict = Verdict::Refused;
        return outcome;
    }
    if (*answer == ConfigurationAnswer::NegotiationIncomplete) {
        outcome.verdict = Verdict::NegotiationIncomplete;
        return outcome;
    }
    // Assumed from here on; only a check without differences lifts it to Verified.
    outcome.verdict = Verdict::NotVerified;
    if (!checked) {
        outcome.reason = NotVerifiedReason::NoCheckAnswer;
        return outcome;
    }
    outcome.differing = Differing(device, *checked);
    // A lost answer does not decide by itself. NoAnswer with no differences gives Verified and
    // answer_lost; NoAnswer with ip_address differing gives NotTaken; Accepted with the same
    // difference gives FieldDiffers.
    const bool lost = *answer == ConfigurationAnswer::NoAnswer;
    if (outcome.differing.empty()) {
        outcome.verdict = Verdict::Verified;
        outcome.answer_lost = lost;
    } else {
        // NotTaken rests on the comparison with what was sent; the record found before the run is
        // not consulted.
        outcome.reason = lost ? NotVerifiedReason::NotTaken : NotVerifiedReason::FieldDiffers;
    }
    return outcome;
}

std::string ReasonText(const DeviceOutcome& outcome) {
    switch (outcome.reason) {
        case NotVerifiedReason::None:
            break;
        case NotVerifiedReason::NotTaken:
            return "no answer to the configuration, and the check shows " +
                   ColumnList(outcome.differing) + " otherwise";
        case NotVerifiedReason::NoCheckAnswer:
            return "no answer to the check";
        case NotVerifiedReason::FieldDiffers:
            return "the check shows " + ColumnList(outcome.differing) + " otherwise";
    }
    return {};
}

// The order of the tests is the precedence: one device NotVerified and another
// NegotiationIncomplete give 4, not 5. No outcomes at all give Done, and PlanRefused never comes
// from here.
ApplyExit ApplyExitStatus(std::span<const DeviceOutcome> outcomes) {
    const auto any = [outcomes](Verdict verdict) {
        return std::any_of(outcomes.begin(), outcomes.end(),
                           [verdict](const DeviceOutcome& o) { return o.verdict == verdict; });
    };
    if (any(Verdict::Refused)) {
        return ApplyExit::Refused;
    }
    if (any(Verdict::NotVerified)) {
        return ApplyExit::NotVerified;
    }
    if (any(Verdict::NegotiationIncomplete)) {
        return ApplyExit::NegotiationIncomplete;
    }
    return ApplyExit::Done;
}

}  // namespace fernwick
