/*
 * Converts a MAC address to text and back. Parsing accepts more than formatting produces, so a
 * text read and written again may change its case and separators.
 */
#include "protocol/MacText.h"

#include <cstdio>

namespace fernwick {
namespace {

constexpr std::size_t MAC_TEXT_LENGTH = 17;  // "00:1A:2B:3C:4D:5E"

std::optional<std::uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

}  // namespace

std::string FormatMac(const MacAddress& mac) {
    // Six pairs and five colons make 17 characters, plus the NUL from snprintf.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2],
                  mac[3], mac[4], mac[5]);
    return text;
}

std::optional<MacAddress> ParseMac(std::string_view text) {
    // With the length fixed, the highest index read below, 16, is in range.
    if (text.size() != MAC_TEXT_LENGTH) {
        return std::nullopt;
    }
    MacAddress mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) {
        const std::size_t at = 3 * i;
        const auto high = HexDigit(text[at]);
        const auto low = HexDigit(text[at + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // After the last pair at + 2 is 17, so no separator is expected. Each separator is judged
        // alone, so colons and hyphens may be mixed.
        if (at + 2 < text.size() && text[at + 2] != ':' && text[at + 2] != '-') {
            return std::nullopt;
        }
        mac[i] = static_cast<std::uint8_t>(*high << 4 | *low);
    }
    return mac;
}

}  // namespace fernwick
