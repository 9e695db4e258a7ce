#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/DeviceRecord.h"

namespace fernwick {

// "00:1A:2B:3C:4D:5E": the MAC as it is written, two upper-case digits a byte.
std::string FormatMac(const MacAddress& mac);

// The same form read back: six pairs of hexadecimal digits of either case,
// joined by colons or hyphens. No value for anything else.
std::optional<MacAddress> ParseMac(std::string_view text);

}  // namespace fernwick
