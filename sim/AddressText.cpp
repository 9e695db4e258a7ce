/*
 * Parses and prints IPv4 addresses and parses MAC addresses. Both parsers rely on ParseGroups for
 * separators, digit counts and ranges, and then assemble the numbers it filled in.
 */
#include "sim/AddressText.h"

#include <array>
#include <charconv>

namespace fernwick::sim {
namespace {

// Reads `count` numbers of at most `maxDigits` digits in `base`, separated
// by `separator`, each at most `maxValue`, and nothing else.
template <std::size_t N>
bool ParseGroups(std::string_view text, char separator, int base, std::size_t maxDigits,
                 unsigned maxValue, std::array<unsigned, N>& groups) {
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            if (cursor == end || *cursor != separator) {
                return false;
            }
            ++cursor;
        }
        // from_chars skips no blanks and takes no sign for an unsigned number; an empty group is
        // an error.
        const auto [next, error] = std::from_chars(cursor, end, groups[i], base);
        // The digit limit also refuses "0001", whose value alone would pass.
        if (error != std::errc{} || next - cursor > static_cast<std::ptrdiff_t>(maxDigits) ||
            groups[i] > maxValue) {
            return false;
        }
        cursor = next;
    }
    // Text left over after the last group, as in "1.2.3.4.5", fails here.
    return cursor == end;
}

}  // namespace

std::optional<std::uint32_t> ParseIpv4(std::string_view text) {
    std::array<unsigned, 4> octets{};
    if (!ParseGroups(text, '.', 10, 3, 255, octets)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(octets[0] << 24 | octets[1] << 16 | octets[2] << 8 |
                                      octets[3]);
}

std::string FormatIpv4(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFFU) + "." +
           std::to_string((address >> 8) & 0xFFU) + "." + std::to_string(address & 0xFFU);
}

std::optional<MacAddress> ParseMac(std::string_view text) {
    std::array<unsigned, 6> groups{};
    // Six groups of at most two digits and five colons reach 17 characters only if each group has
    // both digits.
    if (text.size() != 17 || !ParseGroups(text, ':', 16, 2, 255, groups)) {
        return std::nullopt;
    }
    MacAddress mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) {
        mac[i] = static_cast<std::uint8_t>(groups[i]);
    }
    return mac;
}

}  // namespace fernwick::sim
