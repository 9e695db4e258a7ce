#pragma once

#include <chrono>
#include <map>
#include <set>
#include <string>

#include "cli/commands/Exchange.h"
#include "net/DatagramEndpoint.h"
#include "protocol/DeviceRecord.h"

namespace fernwick {

// For each device awaited, the addresses its answer may come from: where it
// answered the first search, and the address its configuration gives it.
using AwaitedDevices = std::map<MacAddress, std::set<std::string>>;

// The searches after the configurations: one after another until every
// awaited device has answered, the last ending as soon as that is so, or
// until `deadline` has passed, the first search running its five seconds in
// full all the same. An answer counts only from one of its device's
// addresses, and only while no other answer with its MAC differs from it: a
// host that answers in a device's name must not show its plan. The records
// the devices answered with, the last of each.
std::map<MacAddress, DeviceRecord> RunCheckSearch(DatagramEndpoint& socket, const TickPace& pace,
                                                  const AwaitedDevices& awaited,
                                                  std::chrono::steady_clock::time_point deadline);

}  // namespace fernwick
