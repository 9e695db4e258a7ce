#pragma once

#include <cstdint>
#include <span>

#include "protocol/DeviceRecord.h"

namespace fernwick {

// CRC-16/MODBUS: reflected polynomial 0xA001, initial 0xFFFF, no final XOR.
std::uint16_t Crc16(std::span<const std::uint8_t> bytes);

// The record's checksum covers bytes 0..301 and is stored high byte first,
// the opposite of a Modbus RTU frame.
void StampChecksum(DeviceRecord& record);
bool VerifyChecksum(std::span<const std::uint8_t, RECORD_SIZE> bytes);
inline bool VerifyChecksum(const DeviceRecord& record) {
    return VerifyChecksum(record.bytes());
}

}  // namespace fernwick
