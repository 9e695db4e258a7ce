#pragma once

#include <vector>

#include "protocol/DeviceEntry.h"

namespace fernwick {

// For each device, whether another device of the list has the same IP
// address in its record: devices fresh from the factory share one. A restore
// file records it, so that putting these devices back may give them that
// address again, and only them (see CheckSegment).
std::vector<bool> SharedAddresses(const DeviceList& devices);

}  // namespace fernwick
