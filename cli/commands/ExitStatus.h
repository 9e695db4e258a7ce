#pragma once

#include <ostream>

#include "locator/Locator.h"

namespace fernwick {

// The exit statuses of `fernwick`, which scripts rely on.
enum ExitStatus : int {
    EXIT_OK = 0,                      // search: a device answered; configure: the device took it
    EXIT_NONE_ANSWERED = 1,           // search: no device answered
    EXIT_USAGE = 2,                   // a usage or input error; the configuration was not sent
    EXIT_WRONG_PASSWORD = 3,          // configure: the device refused the password
    EXIT_NO_RESPONSE = 4,             // configure: sent, but the device did not say it took it
    EXIT_NEGOTIATION_INCOMPLETE = 5,  // configure: the device never ended the negotiation
    // All went well, but stdout did not take the output: full, closed, or a
    // pipe no longer read.
    EXIT_OUTPUT_LOST = 6,
};

// After a search: whether anything answered, incompatible devices included,
// as the transcript's count says.
ExitStatus SearchExitStatus(const Locator& locator);

// After a configuration exchange, by the target's last answer. A negotiation
// step with no answer after it leaves the outcome unknown, as silence does.
ExitStatus ConfigureExitStatus(ConfigureAnswer lastAnswer);

// The status once `out` has been flushed: EXIT_OUTPUT_LOST in place of
// EXIT_OK when some of the output could not be written (or `outClosed`, when
// stdout was closed from the start), said on `err`. A failure keeps its own
// status, which says more; `err` says the output is lost all the same.
ExitStatus AfterOutput(ExitStatus status, std::ostream& out, bool outClosed, std::ostream& err);

}  // namespace fernwick
