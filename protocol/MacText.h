#pragma once

#include <string>

#include "protocol/DeviceRecord.h"

namespace fernwick {

// "00:1A:2B:3C:4D:5E": the MAC as it is written, two upper-case digits a byte.
std::string FormatMac(const MacAddress& mac);

}  // namespace fernwick
