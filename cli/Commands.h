#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "cli/ConfigInput.h"
#include "cli/ExitStatus.h"
#include "net/DatagramEndpoint.h"
#include "protocol/DeviceRecord.h"

// The two commands of `fernwick`, run on the exchanges of the Locator.
namespace fernwick {

// Waits until the next tick of timer 1 is due; see TickClock.h.
using TickPace = std::function<void()>;

// One search exchange on `socket`. Its transcript goes to `out` as it grows;
// with `json`, instead, SearchJson of what it found once it ends.
ExitStatus RunSearch(DatagramEndpoint& socket, const TickPace& pace, bool json, std::ostream& out);

// Checks `inputs` (the password's among them) before anything is sent, then
// searches, picks the device with `mac`, types `inputs` into the
// configuration dialog on its search answer and runs the configuration
// exchange. Both transcripts go to `out`, a refusal to `err` (EXIT_USAGE:
// the configuration is not sent); a MAC that did not answer, or answered as
// an incompatible device, is refused the same way.
ExitStatus RunConfigure(DatagramEndpoint& socket, const TickPace& pace, const MacAddress& mac,
                        const std::vector<FieldInput>& inputs, std::ostream& out,
                        std::ostream& err);

}  // namespace fernwick
