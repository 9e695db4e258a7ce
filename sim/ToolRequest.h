#pragma once

#include <cstdint>
#include <span>

namespace fernwick::sim {

// A datagram is a request of the tool when it is a whole 304-byte record with
// a valid checksum and TOOL_TAG with its NUL in the tag. Everything else (the
// answers of devices, our own looped back among them) is not for a device.
bool IsToolRequest(std::span<const std::uint8_t> datagram);

}  // namespace fernwick::sim
