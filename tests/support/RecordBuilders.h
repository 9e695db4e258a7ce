/*
 * Builds device records and the text that tests compare with. DeviceAnswer() fills in a whole
 * record, and Device() starts from it to make records that differ in MAC, location and
 * description. Both stamp the checksum after the last field is set. SearchBlock() and Hex() work
 * on plain strings and bytes and need no record.
 */
#pragma once

#include <string>
#include <string_view>

#include "protocol/Checksum.h"
#include "protocol/DeviceRecord.h"

namespace fernwick::test {

// A device's answer to a search, valid as the devices send it.
inline DeviceRecord DeviceAnswer(std::uint8_t opcode = OP_SEARCH,
                                 MacAddress mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}) {
    DeviceRecord record;
    record.set_opcode(opcode);
    record.set_mac(mac);
    // The first octet is in the top byte: 0xC0A8010A is 192.168.1.10.
    record.set_ip_address(0xC0A8010A);
    record.set_subnet_mask(0xFFFFFF00);
    record.set_http_port(80);
    record.set_modbus_port(502);
    record.set_location("Hall A");
    record.set_description("Fernwick 198 gateway");
    record.set_nonce("4f1c2a9e");
    record.set_tag(DEVICE_TAG);
    StampChecksum(record);
    return record;
}

// Mac(7) is 00:1A:2B:00:00:07; no value of `last` gives the default MAC of DeviceAnswer().
inline MacAddress Mac(std::uint8_t last) { return {0x00, 0x1A, 0x2B, 0x00, 0x00, last}; }

// A device's search answer with its own MAC, location and description.
inline DeviceRecord Device(std::uint8_t macLast, std::string_view location = "Hall A",
                           std::string_view description = "Fernwick 198 gateway") {
    DeviceRecord record = DeviceAnswer(OP_SEARCH, Mac(macLast));
    record.set_location(location);
    record.set_description(description);
    // The stamp from DeviceAnswer() was made before these two fields changed.
    StampChecksum(record);
    return record;
}

// The transcript block of a listed search answer.
inline std::string SearchBlock(const std::string& address, const std::string& macText,
                               const std::string& location = "Hall A",
                               const std::string& description = "Fernwick 198 gateway") {
    return address + " ---> " + description + "\r\n    Location: " + location + "\r\n    MAC: " +
           macText + "\r\n\r\n";
}

inline std::string Hex(const std::uint8_t* bytes, std::size_t length) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        // High half first, and leading zeros stay: 0x0A gives "0a".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace fernwick::test
