/*
 * Computes a CRC-16 four bytes at a time from tables built at compile time, and uses it to seal
 * and check device records. Stamping and verifying take the covered range from one helper, so the
 * two cannot disagree about it.
 */
#include "protocol/Checksum.h"

#include <array>

namespace fernwick {
namespace {

// Slicing by four: TABLES[0] stands for eight shift-and-XOR rounds of the
// bitwise form over one byte, TABLES[k] for the same followed by k zero bytes,
// so four bytes are taken with four independent lookups.
constexpr std::array<std::array<std::uint16_t, 256>, 4> MakeTables() {
    std::array<std::array<std::uint16_t, 256>, 4> tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? (crc >> 1) ^ 0xA001U : crc >> 1;
        }
        tables[0][byte] = static_cast<std::uint16_t>(crc);
    }
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            // One more zero byte shifts the previous entry right by eight and folds its low byte
            // through TABLES[0], so table k needs table k - 1 finished.
            const unsigned previous = tables[k - 1][byte];
            tables[k][byte] =
                static_cast<std::uint16_t>((previous >> 8) ^ tables[0][previous & 0xFFU]);
        }
    }
    return tables;
}

constexpr auto TABLES = MakeTables();

std::uint16_t RecordCrc(std::span<const std::uint8_t, RECORD_SIZE> bytes) {
    return Crc16(bytes.first(rec::checksum.offset));
}

}  // namespace

std::uint16_t Crc16(std::span<const std::uint8_t> bytes) {
    unsigned crc = 0xFFFF;
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
        // Only the first two bytes meet the 16-bit crc. The first has three bytes after it, hence
        // TABLES[3]; the fourth has none, hence TABLES[0].
        const unsigned low = (crc ^ bytes[i]) & 0xFFU;
        const unsigned high = ((crc >> 8) ^ bytes[i + 1]) & 0xFFU;
        crc = TABLES[3][low] ^ TABLES[2][high] ^ TABLES[1][bytes[i + 2]] ^ TABLES[0][bytes[i + 3]];
    }
    // Takes the last 0 to 3 bytes singly: a record's 302 bytes make 75 rounds of four and leave
    // two.
    for (; i < bytes.size(); ++i) {
        crc = (crc >> 8) ^ TABLES[0][(crc ^ bytes[i]) & 0xFFU];
    }
    return static_cast<std::uint16_t>(crc);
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
