#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/DeviceRecord.h"

namespace fernwick::sim {

// Dotted decimal to the record's form of an address (first octet most
// significant) and back. No value for anything but four numbers 0..255.
std::optional<std::uint32_t> ParseIpv4(std::string_view text);
std::string FormatIpv4(std::uint32_t address);

// "00:1A:2B:3C:4D:5E", hexadecimal digits of either case.
std::optional<MacAddress> ParseMac(std::string_view text);

}  // namespace fernwick::sim
