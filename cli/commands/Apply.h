#pragma once

#include <span>
#include <string>

#include "cli/commands/Commands.h"
#include "cli/options/CommandLine.h"
#include "net/AddressProber.h"

namespace fernwick {

// How many configurations run at once, each on an endpoint of its own. A
// configuration takes a tick or two of 100 ms when the device answers, and
// the whole of its 5 s when it does not: 64 at once take a /24 segment's 254
// devices in four rounds, and keep one silent device from holding up more
// than a 64th of the others. 250 devices took 9.3 s from start to report
// with 8 at once, 6.9 s with 32 and 6.5 s with 64 (docs/performance.md).
inline constexpr std::size_t CONFIGURATIONS_AT_ONCE = 64;

// What `fernwick apply` runs on: the endpoint of its searches, one endpoint
// for each configuration that runs at once, and the link's answer to who
// holds an address.
struct ApplyNetwork {
    DatagramEndpoint& search;
    std::span<DatagramEndpoint* const> exchanges;
    AddressProber& prober;
};

// `fernwick apply`, in order: the plan read from its file and checked (any
// problem: each on `err`, EXIT_USAGE, nothing sent); the password read
// (none in a dry run, which sends no configuration); one search in full;
// the plan matched with the devices found and the segment checked, the
// addresses the plan gives anew probed (any problem: each listed,
// EXIT_USAGE, nothing sent). A dry run then reports what would change and
// ends. Else the restore file is written, the devices that differ from the
// plan are configured, the check searches until each answered or the check
// wait passed, and the report says what became of every device; its exit
// status is ApplyExitStatus's. Every text of the user's file or of a device
// is escaped for the terminal.
ExitStatus RunApply(const ApplyCommand& command, const ApplyNetwork& network, const TickPace& pace,
                    const PasswordReader& readPassword, const Report& report);

}  // namespace fernwick
