/*
 * Checks the bytes of a search request, using fake host name queries passed to MakeSearchRequest
 * in place of the system's. One query succeeds and one fails after filling its buffer.
 */
#include "protocol/SearchRequest.h"

#include <gtest/gtest.h>

#include <cstring>

#include "protocol/Checksum.h"

namespace fernwick {
namespace {

// Returns 0 for success, and strncpy fills the rest of the buffer with NULs.
int NamedPC1(char* name, std::size_t length) {
    std::strncpy(name, "PC1", length);
    return 0;
}

// As glibc does for a name that does not fit: it writes what fits, then fails.
int FailingTooLong(char* name, std::size_t length) {
    std::memset(name, 'n', length);
    return -1;
}

TEST(SearchRequest, IsZeroButHostNameTagAndChecksum) {
    DeviceRecord record = DeviceRecord{};
    record.bytes().fill(0xAA);  // whatever was there before
    MakeSearchRequest(record, NamedPC1);

    const auto& b = record.bytes();
    for (std::size_t i = 0; i < 253; ++i) {
        ASSERT_EQ(b[i], 0) << "byte " << i;
    }
    EXPECT_EQ(0, std::memcmp(&b[253], "PC1\0", 4));
    for (std::size_t i = 257; i < 286; ++i) {
        ASSERT_EQ(b[i], 0) << "byte " << i;
    }
    EXPECT_EQ(0, std::memcmp(&b[286], "quorvanelocator\0", 16));
    // The checksum covers the 302 bytes in front of it and is stored high byte first, unlike the
    // little-endian addresses and ports.
    const std::uint16_t crc = Crc16(std::span(b).first(302));
    EXPECT_EQ(b[302], crc >> 8);
    EXPECT_EQ(b[303], crc & 0xFF);
}

TEST(SearchRequest, IsFormedWithAnEmptyHostNameWhenTheQueryFails) {
    DeviceRecord record;
    MakeSearchRequest(record, FailingTooLong);
    // The query left a buffer full of "n" without a NUL; none of it may reach the record.
    EXPECT_EQ(record.host_name(), "");
    EXPECT_EQ(record.tag(), TOOL_TAG);
    EXPECT_TRUE(VerifyChecksum(record));
}

}  // namespace
}  // namespace fernwick
