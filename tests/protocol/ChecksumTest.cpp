/*
 * Fixes the CRC-16 variant, its byte order in the record and the range it covers, by changing a
 * valid answer and verifying it again.
 */
#include "protocol/Checksum.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/RecordBuilders.h"

namespace fernwick {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Crc16, MatchesTheModbusCheckValueAndStartsAtAllOnes) {
    EXPECT_EQ(Crc16(Bytes("123456789")), 0x4B37);
    // No input leaves the starting value as it is.
    EXPECT_EQ(Crc16({}), 0xFFFF);
}

TEST(Checksum, IsStoredHighByteFirstOverBytesUpTo301) {
    DeviceRecord record = test::DeviceAnswer();
    // The first 302 bytes are offsets 0 to 301; the checksum follows at 302 and 303.
    const std::uint16_t crc = Crc16(std::span(record.bytes()).first(302));
    EXPECT_EQ(record.bytes()[302], crc >> 8);
    EXPECT_EQ(record.bytes()[303], crc & 0xFF);
    EXPECT_TRUE(VerifyChecksum(record));

    // Swapping shows something only while the two bytes differ, which the built answer must keep
    // true.
    std::swap(record.bytes()[302], record.bytes()[303]);  // Modbus RTU order
    EXPECT_FALSE(VerifyChecksum(record));
}

TEST(Checksum, CoversEveryByteBeforeIt) {
    // The first, a middle and the last covered byte; one flipped bit must be enough.
    for (const std::size_t offset : {std::size_t{0}, std::size_t{150}, std::size_t{301}}) {
        DeviceRecord record = test::DeviceAnswer();
        record.bytes()[offset] ^= 0x01;
        EXPECT_FALSE(VerifyChecksum(record)) << "byte " << offset;
    }
}

}  // namespace
}  // namespace fernwick
