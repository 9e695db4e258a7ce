#include "protocol/Checksum.h"

#include <array>

namespace fernwick {
namespace {

// One table step stands for eight shift-and-XOR rounds of the bitwise form.
constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? (crc >> 1) ^ 0xA001U : crc >> 1;
        }
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr auto TABLE = MakeTable();

std::uint16_t RecordCrc(std::span<const std::uint8_t, RECORD_SIZE> bytes) {
    return Crc16(bytes.first(rec::checksum.offset));
}

}  // namespace

std::uint16_t Crc16(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0xFFFF;
    for (const std::uint8_t byte : bytes) {
        crc = static_cast<std::uint16_t>((crc >> 8) ^ TABLE[(crc ^ byte) & 0xFFU]);
    }
    return crc;
}

void StampChecksum(DeviceRecord& record) {
    const std::uint16_t crc = RecordCrc(record.bytes());
    record.bytes()[rec::checksum.offset] = static_cast<std::uint8_t>(crc >> 8);
    record.bytes()[rec::checksum.offset + 1] = static_cast<std::uint8_t>(crc);
}

bool VerifyChecksum(std::span<const std::uint8_t, RECORD_SIZE> bytes) {
    const std::uint16_t crc = RecordCrc(bytes);
    return bytes[rec::checksum.offset] == (crc >> 8) &&
           bytes[rec::checksum.offset + 1] == (crc & 0xFFU);
}

}  // namespace fernwick
