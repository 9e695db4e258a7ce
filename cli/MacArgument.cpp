/*
 * Parses a MAC address of exactly six two-digit groups, in either letter case, separated by colons
 * or hyphens.
 */
#include "cli/MacArgument.h"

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

std::optional<MacAddress> ParseMac(std::string_view text) {
    // Checked first, so that the fixed positions read below all exist.
    if (text.size() != MAC_TEXT_LENGTH) {
        return std::nullopt;
    }
    MacAddress mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) {
        // Two digits and a separator make three characters per byte: byte 5 starts at 15.
        const std::size_t at = 3 * i;
        const auto high = HexDigit(text[at]);
        const auto low = HexDigit(text[at + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // The last group ends at 17, the end of the text, so it has no separator. Each separator
        // is judged alone, so the two kinds may be mixed.
        if (at + 2 < text.size() && text[at + 2] != ':' && text[at + 2] != '-') {
            return std::nullopt;
        }
        // "1A" gives 1 and 10, hence 16 + 10 = 26.
        mac[i] = static_cast<std::uint8_t>(*high << 4 | *low);
    }
    return mac;
}

}  // namespace fernwick
