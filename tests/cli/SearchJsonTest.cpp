/*
 * Runs the search command with JSON output against scripted devices and checks what it prints.
 * Records are built, changed and stamped first, then queued with the address they answer from, and
 * RunSearch reads them through the scripted socket. Both output streams of the command are the
 * same string stream, so text meant for either one would show up in the checks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "ScriptedDevices.h"
#include "cli/commands/Commands.h"

namespace fernwick::test {
namespace {

TEST(SearchJson, ListsEveryDeviceAndApartTheIncompatibleOnes) {
    ScriptedDevices devices;
    // The literal is split after \xFC because a hex escape takes every hex digit that follows, and
    // the d of Süd is one.
    DeviceRecord second = FoundRecord(2,
                                      "Halle B, S\xFC"
                                      "d");
    // Replaces the flags as a whole, which is why this device is expected with dhcp false while
    // the first has it true.
    second.set_flags(FLAG_NETBIOS);
    second.set_http_port(8080);
    second.set_modbus_port(1502);
    // Stamped after the last setter, so that the checksum matches the changed fields.
    StampChecksum(second);
    devices.Add(FoundRecord(1), "10.77.1.1");
    // Queued between the two full records, to show that it moves to its own array and leaves the
    // order of the others alone.
    devices.Add(Announcement(7, "Store room"), "10.77.1.3");
    devices.Add(second, "10.77.1.2");
    std::ostringstream out;
    NoExplanation quiet;
    EXPECT_EQ(RunSearch(devices.socket, devices.Pace(), {OutputFormat::Json, quiet, out, out}),
              EXIT_OK);

    const nlohmann::json expected = R"({
      "devices": [
        {"address": "10.77.1.1", "mac": "00:1A:2B:00:00:01",
         "description": "Fernwick 198 gateway", "location": "Hall A",
         "ip_address": "10.77.1.1", "subnet_mask": "255.255.0.0", "gateway": "10.77.0.1",
         "dns": "8.8.8.8", "http_port": 80, "modbus_port": 502, "dhcp": true,
         "netbios": false, "netbios_name": "GATEWAY-A", "domain_name": "plant.lan"},
        {"address": "10.77.1.2", "mac": "00:1A:2B:00:00:02",
         "description": "Fernwick 198 gateway", "location": "Halle B, Süd",
         "ip_address": "10.77.1.1", "subnet_mask": "255.255.0.0", "gateway": "10.77.0.1",
         "dns": "8.8.8.8", "http_port": 8080, "modbus_port": 1502, "dhcp": false,
         "netbios": true, "netbios_name": "GATEWAY-A", "domain_name": "plant.lan"}
      ],
      "incompatible_devices": [
        {"address": "10.77.1.3", "mac": "00:1A:2B:00:00:07",
         "description": "Fernwick 100 serial server", "location": "Store room"}
      ],
      "lost_datagrams": 0
    })"_json;
    // Compared as parsed values: key order and spacing do not matter, the order within the arrays
    // does.
    EXPECT_EQ(nlohmann::json::parse(out.str()), expected);
    EXPECT_TRUE(out.str().ends_with("}\n"));  // one document and nothing else: no transcript
    EXPECT_EQ(out.str().find("Searching"), std::string::npos);
}

TEST(SearchJson, ControlCharactersOfTheDevicesAreEscapedDelAndC1Included) {
    ScriptedDevices devices;
    // Windows-1252 gives 0x9B and 0x80 printable characters, › and €, but none to 0x81 and 0x9D,
    // which become the C1 controls U+0081 and U+009D. The bars also end the hex escapes.
    DeviceRecord record = FoundRecord(1, "\x1B[2J\x7F\x81\x9D|\x9B|\x80");
    record.set_description("Fernwick\r\n\t");
    StampChecksum(record);
    devices.Add(record, "10.77.1.1");
    std::ostringstream out;
    NoExplanation quiet;
    RunSearch(devices.socket, devices.Pace(), {OutputFormat::Json, quiet, out, out});

    const std::string text = out.str();
    // A raw string, so the backslash sequences are looked for as they are spelled in the output.
    EXPECT_NE(text.find(R"("location": "\u001b[2J\u007f\u0081\u009d|›|€")"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("description": "Fernwick\r\n\t")"), std::string::npos);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        // In UTF-8 the C1 controls are the byte pairs C2 80 to C2 9F. Neither byte tells on its
        // own: C2 also leads printable characters, and 80 to 9F also occur inside others, such as
        // the € here.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<std::uint8_t>(text[i + 1]) >= 0x80 &&
                        static_cast<std::uint8_t>(text[i + 1]) <= 0x9F;
        // The line feed is let through because the document itself is laid out in lines.
        EXPECT_FALSE((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) << "at " << i;
    }
    // Parsing gives the characters back, so the escapes lose nothing.
    const auto parsed = nlohmann::json::parse(text);
    EXPECT_EQ(parsed["devices"][0]["location"], "\u001b[2J\u007f\u0081\u009d|\u203a|\u20ac");
}

}  // namespace
}  // namespace fernwick::test
