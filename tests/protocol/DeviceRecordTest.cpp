/*
 * Pins down the byte layout of a device record and the rules for its text fields. Numbers are set
 * through the accessors and compared with the raw bytes, while texts are placed as raw bytes and
 * read back through the accessors. The last test calls ReadText and WriteText directly, on buffers
 * shorter than a record.
 */
#include "protocol/DeviceRecord.h"

#include <gtest/gtest.h>

#include <cstring>

#include "protocol/TextField.h"

namespace fernwick {
namespace {

// Copies the raw bytes of one field, so that byte order is checked without going through the
// getters.
std::vector<std::uint8_t> Slice(const DeviceRecord& record, Field field) {
    return {record.bytes().begin() + static_cast<std::ptrdiff_t>(field.offset),
            record.bytes().begin() + static_cast<std::ptrdiff_t>(field.end())};
}

TEST(DeviceRecord, AddressesAreLittleEndianWithTheFirstOctetMostSignificant) {
    DeviceRecord record;
    record.set_ip_address(0xC0A8010A);   // 192.168.1.10
    record.set_subnet_mask(0xFFFFFF00);  // 255.255.255.0
    EXPECT_EQ(Slice(record, rec::ip_address), (std::vector<std::uint8_t>{0x0A, 0x01, 0xA8, 0xC0}));
    EXPECT_EQ(Slice(record, rec::subnet_mask), (std::vector<std::uint8_t>{0x00, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(record.ip_address(), 0xC0A8010AU);
}

TEST(DeviceRecord, PortsAreLittleEndian) {
    DeviceRecord record;
    record.set_modbus_port(502);
    record.set_http_port(80);
    // 502 is 0x01F6, so the low byte F6 comes first.
    EXPECT_EQ(Slice(record, rec::modbus_port), (std::vector<std::uint8_t>{0xF6, 0x01}));
    EXPECT_EQ(Slice(record, rec::http_port), (std::vector<std::uint8_t>{0x50, 0x00}));
    EXPECT_EQ(record.modbus_port(), 502);
}

TEST(DeviceRecord, SettingAFlagKeepsTheDevicesOtherBits) {
    DeviceRecord record;
    record.set_flags(0x0006);  // NetBios on, bit 2 set
    record.set_flag(FLAG_DHCP, true);
    record.set_flag(FLAG_NETBIOS, false);
    // 0x0006 with DHCP (0x0001) set is 0x0007, and without NetBios (0x0002) it is 0x0005; bit 2 is
    // untouched.
    EXPECT_EQ(record.flags(), 0x0005);
}

TEST(DeviceRecord, WritingATextKeepsTheBytesBehindItsNul) {
    DeviceRecord record;
    std::memcpy(record.bytes().data() + rec::location.offset, "Hall A\0BCD", 10);
    record.set_location("Hall");
    // Only five bytes are written, "Hall" and a NUL over the former space. The old "A", its NUL
    // and "BCD" stay where they were.
    EXPECT_EQ(0, std::memcmp(record.bytes().data() + rec::location.offset, "Hall\0A\0BCD", 10));
    EXPECT_EQ(record.location(), "Hall");
}

TEST(DeviceRecord, ATextWithoutNulIsTheWholeFieldAndNoMore) {
    DeviceRecord record;
    // With all 40 bytes set there is no NUL to stop at, so the width of the field must end the
    // read.
    std::memset(record.bytes().data() + rec::location.offset, 'L', rec::location.width);
    record.set_user_name("admin");
    EXPECT_EQ(record.location(), std::string(40, 'L'));
}

TEST(TextField, ReadsAndWritesStayInsideTheBytesGiven) {
    const std::vector<std::uint8_t> shortBytes(80, 'x');
    EXPECT_EQ(ReadText(shortBytes, rec::location), std::string(6, 'x'));  // 74..79 only
    // The description starts behind byte 79, so nothing is left to read and the result is empty
    // rather than an error.
    EXPECT_EQ(ReadText(shortBytes, rec::description), "");

    std::vector<std::uint8_t> field(10, 0xEE);
    WriteText(field, Field{2, 4}, "abcdefgh");  // cut to leave room for the NUL
    EXPECT_EQ(field,
              (std::vector<std::uint8_t>{0xEE, 0xEE, 'a', 'b', 'c', 0, 0xEE, 0xEE, 0xEE, 0xEE}));
    WriteText(field, Field{8, 4}, "zz");  // lies past the end: nothing written
    EXPECT_EQ(field[8], 0xEE);
    // 8 + SIZE_MAX wraps to 7, which is below the buffer size of 10, so a check of the sum alone
    // would let this write through.
    WriteText(field, Field{8, SIZE_MAX}, "zz");  // offset + width wraps around
    EXPECT_EQ(field[8], 0xEE);
}

}  // namespace
}  // namespace fernwick
