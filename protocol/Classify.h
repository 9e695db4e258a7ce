#pragma once

#include <cstdint>
#include <span>

namespace fernwick {

enum class DatagramKind {
    DG_SEARCH_ANSWER,
    DG_CONFIGURE_ANSWER,
    DG_LEGACY_ANNOUNCEMENT,
    DG_IGNORED,
};
using enum DatagramKind;

// Validates a received datagram by its length, then (304 bytes) checksum, tag
// and opcode, or (138 bytes) opcode and the family name in the description.
// The first failed check gives DG_IGNORED. Safe for any bytes and length.
DatagramKind ClassifyDatagram(std::span<const std::uint8_t> datagram);

}  // namespace fernwick
