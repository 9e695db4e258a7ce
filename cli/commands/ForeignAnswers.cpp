/*
 * Words, for stderr and for JSON, what was heard under a device's MAC address but may not have
 * come from that device. The two report functions walk lists the locator has gathered and change
 * nothing in it, so they belong after the exchange, when those lists are filled.
 */
#include "cli/commands/ForeignAnswers.h"

#include "locator/ConflictText.h"
#include "protocol/MacText.h"

namespace fernwick {
namespace {

const char* WhatItSaid(ConfigureAnswer said, bool several) {
    switch (said) {
        case ConfigureAnswer::Configured:
            return several ? "each said the configuration was taken"
                           : "it said the configuration was taken";
        case ConfigureAnswer::WrongPassword:
            return several ? "each refused the password" : "it refused the password";
        default:
            return several ? "each asked for a digest over a nonce of its own"
                           : "it asked for a digest over a nonce of its own";
    }
}

}  // namespace

void ReportConflicts(const Locator& locator, std::ostream& err) {
    for (const DeviceEntry& device : locator.Devices()) {
        // A null pointer means no conflict for this MAC, and the device then gets no line.
        if (const Conflict* conflict = locator.ConflictOf(device.m_record.mac())) {
            err << ConflictText(device.m_record.mac(), *conflict)
                << " It cannot be configured from this search.\n";
        }
    }
}

void ReportIgnoredAnswers(const Locator& locator, std::ostream& err) {
    const std::string mac = FormatMac(locator.Target().m_record.mac());
    for (const IgnoredAnswer& ignored : locator.IgnoredAnswers()) {
        // The count picks the wording in both halves of the line: 1 gives "an answer" and "it
        // refused the password", 3 gives "3 answers" and "each refused the password".
        const bool several = ignored.m_nCount > 1;
        err << "Ignored "
            << (several ? std::to_string(ignored.m_nCount) + " answers" : std::string("an answer"))
            << " for the device " << mac << " from " << ignored.m_strAddress
            << ", not the device's address: " << WhatItSaid(ignored.m_answer, several) << ".\n";
    }
}

// Splits the answers the same three ways as WhatItSaid, with everything but Configured and
// WrongPassword falling to the default; a new kind of answer needs a case in both.
const char* IgnoredAnswerWord(ConfigureAnswer said) {
    switch (said) {
        case ConfigureAnswer::Configured:
            return "accepted";
        case ConfigureAnswer::WrongPassword:
            return "refused";
        default:
            return "new nonce";
    }
}

}  // namespace fernwick
