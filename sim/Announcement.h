#pragma once

#include <string_view>

#include "protocol/DeviceRecord.h"
#include "sim/Reply.h"

namespace fernwick::sim {

// The 138-byte answer of an older device: opcode 0, MAC, location and a
// description that names the family; all other bytes zero.
Datagram MakeAnnouncement(const MacAddress& mac, std::string_view location,
                          std::string_view description);

}  // namespace fernwick::sim
