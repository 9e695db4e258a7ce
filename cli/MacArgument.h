#pragma once

#include <optional>
#include <string_view>

#include "protocol/DeviceRecord.h"

namespace fernwick {

// A MAC as a user types it: six two-digit hexadecimal numbers in either case,
// joined by ':' or '-' ("00:1a:2b:3c:4d:5e", "00-1A-2B-3C-4D-5E"). Nothing for
// anything else.
std::optional<MacAddress> ParseMac(std::string_view text);

}  // namespace fernwick
