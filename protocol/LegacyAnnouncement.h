#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "protocol/DeviceRecord.h"

namespace fernwick {

// The 138-byte announcement of older devices of the family. The tool reports
// them but cannot configure them, so only the fields it shows are read.
// A view: the bytes must outlive it.
class LegacyAnnouncement {
  public:
    explicit LegacyAnnouncement(std::span<const std::uint8_t, ANNOUNCEMENT_SIZE> bytes)
        : m_bytes(bytes) {}

    std::uint8_t opcode() const { return m_bytes[ann::opcode.offset]; }
    MacAddress mac() const;
    std::string location() const;
    std::string description() const;

  private:
    std::span<const std::uint8_t, ANNOUNCEMENT_SIZE> m_bytes;
};

}  // namespace fernwick
