/*
 * Parses a number field in one pass from left to right, each step moving the position past blanks,
 * sign, digits and trailing blanks. A text is refused at the sign, after the digits or at its end.
 */
#include "dialogs/UnsignedText.h"

#include <algorithm>
#include <limits>

namespace fernwick {
namespace {

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    return pos;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::uint32_t> ParseUnsignedText(std::string_view text) {
    text = text.substr(0, NUMBER_TEXT_LENGTH);
    std::size_t pos = SkipBlanks(text, 0);
    // NUL stands for a missing character, so a blank text takes no sign branch and fails the zero
    // test below.
    const char first = pos < text.size() ? text[pos] : '\0';
    if (first == '-') {
        return std::nullopt;
    }
    if (first == '+') {
        ++pos;
    }
    // Ten times the largest 32-bit value plus a digit still fits 64 bits.
    constexpr std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // Clamping at each digit keeps the next step within 64 bits: "4294967296" becomes
        // 4294967295, and further digits leave it there.
        value = std::min(value * 10 + static_cast<std::uint64_t>(text[pos] - '0'), largest);
        ++pos;
    }
    if (value == 0 && first != '0') {
        return std::nullopt;
    }
    if (SkipBlanks(text, pos) != text.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace fernwick
