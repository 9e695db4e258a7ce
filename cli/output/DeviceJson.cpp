/*
 * Builds the JSON object of a device and prints whole documents. DeviceObject converts the
 * record's texts to UTF-8 without escaping them; PrintJson serializes the finished document and
 * then escapes the control characters the serializer leaves alone. Escaping therefore happens
 * once, on the output, and the values in a Json stay unaltered.
 */
#include "cli/output/DeviceJson.h"

#include <cstdio>

#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

constexpr int INDENT = 2;

// The serializer escapes only C0. In its UTF-8 output, DEL is the byte 0x7F
// and the C1 controls are 0xC2 followed by 0x80..0x9F, nowhere but in strings.
std::string EscapeDelAndC1(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(json[i]);
        // Zero past the end, so a 0xC2 in last place is copied as it is and nothing is read beyond
        // the string.
        const auto next = i + 1 < json.size() ? static_cast<std::uint8_t>(json[i + 1]) : 0U;
        unsigned control = 0;
        if (byte == 0x7F) {
            control = byte;
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            control = next;
            ++i;
        } else {
            out += json[i];
            continue;
        }
        // Backslash, u, four hexadecimal digits and the terminating null: seven characters.
        char escape[7];
        std::snprintf(escape, sizeof escape, "\\u%04x", control);
        out += escape;
    }
    return out;
}

}  // namespace

Json DeviceObject(const DeviceEntry& entry) {
    const DeviceRecord& record = entry.m_record;
    // The ordered Json keeps this order of keys in the output.
    return {
        {"address", entry.m_strAddress},
        {"mac", FormatMac(record.mac())},
        {"description", TextCodePage().ToUtf8(record.description())},
        {"location", TextCodePage().ToUtf8(record.location())},
        {"ip_address", FormatIpv4(record.ip_address())},
        {"subnet_mask", FormatIpv4(record.subnet_mask())},
        {"gateway", FormatIpv4(record.gateway())},
        {"dns", FormatIpv4(record.dns())},
        {"http_port", record.http_port()},
        {"modbus_port", record.modbus_port()},
        {"dhcp", (record.flags() & FLAG_DHCP) != 0},
        {"netbios", (record.flags() & FLAG_NETBIOS) != 0},
        {"netbios_name", TextCodePage().ToUtf8(record.netbios_name())},
        {"domain_name", TextCodePage().ToUtf8(record.domain_name())},
    };
}

std::string PrintJson(const Json& document) {
    // dump throws on invalid UTF-8 by default, so texts must be converted before they are put into
    // the document.
    return EscapeDelAndC1(document.dump(INDENT));
}

}  // namespace fernwick
