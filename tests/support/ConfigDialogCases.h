#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "protocol/Checksum.h"
#include "protocol/DeviceEntry.h"
#include "protocol/RecordLayout.h"
#include "support/RecordBuilders.h"

// What the configuration dialog's tests of every front end open and expect:
// its rules are shared, so the cases are too.
namespace fernwick::test {

// The longest password that a string keeps in its own buffer, inside the
// object, where moving the string out leaves it but for its first byte.
inline constexpr char SHORT_PASSWORD[] = "fifteen-letters";

// Every byte a text's buffer holds, those behind its end too.
inline std::string_view Storage(const std::string& text) {
    return {text.data(), text.capacity()};
}

// A device's search answer with every field the dialog shows set.
inline DeviceEntry FoundDevice() {
    DeviceRecord record = Device(9, "Hall A");
    record.set_flags(0x8005);  // DHCP, bit 2 and bit 15
    record.set_ip_address(0x0A000001);
    record.set_subnet_mask(0xFFFF0000);
    record.set_gateway(0x0A4D0001);
    record.set_dns(0x08080808);
    record.set_http_port(8080);
    record.set_modbus_port(502);
    record.set_netbios_name("gw-a");
    record.set_domain_name("plant.lan");
    record.set_user_name("admin");
    StampChecksum(record);
    return {"10.77.1.1", "", record};
}

// FoundDevice() after these edits and OK: DHCP cleared and NetBios ticked,
// IP address 192.168.1.10, location "Lab", HTTP port 0, Modbus/TCP port
// 65535, user name "service", password "hall-b". The DNS address, which each
// toolkit's test empties in its own way, is left to the caller.
inline void ExpectEditsWritten(const DeviceEntry& edited) {
    const DeviceEntry found = FoundDevice();
    const DeviceRecord& written = edited.m_record;
    EXPECT_EQ(written.flags(), 0x8006);
    const auto& bytes = written.bytes();
    EXPECT_EQ(Hex(&bytes[18], 4), "0a01a8c0");
    EXPECT_EQ(written.subnet_mask(), found.m_record.subnet_mask());
    EXPECT_EQ(Hex(&bytes[rec::location.offset], 7), "4c616200204100");  // "Lab\0 A\0"
    EXPECT_EQ(written.http_port(), 0x0000);
    EXPECT_EQ(written.modbus_port(), 0xFFFF);
    EXPECT_EQ(written.netbios_name(), "GW-A");
    EXPECT_EQ(written.domain_name(), "PLANT.LAN");
    EXPECT_EQ(written.user_name(), "service");
    EXPECT_EQ(edited.m_strPassword, "hall-b");
    EXPECT_EQ(edited.m_strAddress, "10.77.1.1");
    // What the dialog does not edit goes back as the device sent it.
    EXPECT_EQ(written.description(), found.m_record.description());
    EXPECT_EQ(written.nonce(), found.m_record.nonce());
    EXPECT_EQ(written.tag(), found.m_record.tag());
}

}  // namespace fernwick::test
