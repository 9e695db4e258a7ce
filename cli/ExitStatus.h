#pragma once

#include "locator/Locator.h"

namespace fernwick {

// The exit statuses of `fernwick`, which scripts rely on.
enum ExitStatus : int {
    EXIT_OK = 0,              // search: a device answered; configure: the device took it
    EXIT_NONE_ANSWERED = 1,   // search: no device answered
    EXIT_USAGE = 2,           // a usage or input error; the configuration was not sent
    EXIT_WRONG_PASSWORD = 3,  // configure: the device refused the password
    EXIT_NO_RESPONSE = 4,     // configure: sent, but the device did not say it took it
    EXIT_NEGOTIATION_INCOMPLETE = 5,  // configure: the device never ended the negotiation
};

// After a search: whether anything answered, incompatible devices included,
// as the transcript's count says.
ExitStatus SearchExitStatus(const Locator& locator);

// After a configuration exchange, by the target's last answer. A negotiation
// step with no answer after it leaves the outcome unknown, as silence does.
ExitStatus ConfigureExitStatus(ConfigureAnswer lastAnswer);

}  // namespace fernwick
