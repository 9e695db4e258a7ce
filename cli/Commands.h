#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ConfigInput.h"
#include "cli/ExitStatus.h"
#include "cli/SecretText.h"
#include "net/DatagramEndpoint.h"
#include "protocol/DeviceRecord.h"

// The two commands of `fernwick`, run on the exchanges of the Locator.
namespace fernwick {

// Waits until the next tick of timer 1 is due; see TickClock.h.
using TickPace = std::function<void()>;

// One search exchange on `socket`. Its transcript goes to `out` as it grows;
// with `json`, instead, SearchJson of what it found once it ends.
ExitStatus RunSearch(DatagramEndpoint& socket, const TickPace& pace, bool json, std::ostream& out);

// Reads the password into the buffer it is given, as typed into the
// configuration dialog's password field; or the usage error that says why
// there is none.
using PasswordReader = std::function<std::optional<std::string>(SecretText&)>;

// Checks `options`, reads the password with `readPassword` (which checks it
// too), all before anything is sent; then searches, picks the device with
// `mac`, types `options` and the password into the configuration dialog on
// its search answer and runs the configuration exchange. Both transcripts go
// to `out`, a refusal to `err` (EXIT_USAGE: the configuration is not sent); a
// MAC that did not answer, or answered as an incompatible device, is refused
// the same way, and so is a text of the device's own that the dialog refuses.
// When the device refuses a configuration whose user name was empty, `err`
// says so. The password is held in one SecretText, wiped when the
// configuration ends and on every way out.
ExitStatus RunConfigure(DatagramEndpoint& socket, const TickPace& pace, const MacAddress& mac,
                        std::vector<FieldInput> options, const PasswordReader& readPassword,
                        std::ostream& out, std::ostream& err);

}  // namespace fernwick
