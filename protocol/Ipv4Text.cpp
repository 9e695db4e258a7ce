/*
 * Converts between dotted text and the 32-bit address. Parsing takes one number per round off the
 * front of the text and gives up at the first fault.
 */
#include "protocol/Ipv4Text.h"

namespace fernwick {
namespace {

constexpr std::size_t NUMBERS = 4;

// One of the four numbers, the text between two dots.
std::optional<std::uint32_t> ParseNumber(std::string_view part) {
    // A lone "0" passes, "00" and "01" do not.
    if (part.empty() || (part.size() > 1 && part.front() == '0')) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // Tested after each digit, so value never exceeds 2559 and a long run of digits cannot
        // overflow it.
        if (value > 255) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::optional<std::uint32_t> ParseIpv4(std::string_view text) {
    std::uint32_t address = 0;
    for (std::size_t i = 0; i < NUMBERS; ++i) {
        const auto dot = text.find('.');
        const bool last = i + 1 == NUMBERS;
        // A dot must follow the first three numbers and not the fourth: "1.2.3" fails in the third
        // round, "1.2.3.4.5" in the fourth.
        if (last != (dot == std::string_view::npos)) {
            return std::nullopt;  // fewer or more than four numbers
        }
        const auto number = ParseNumber(text.substr(0, dot));
        if (!number) {
            return std::nullopt;
        }
        address = (address << 8) | *number;
        text = last ? std::string_view{} : text.substr(dot + 1);
    }
    return address;
}

std::string FormatIpv4(std::uint32_t address) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += std::to_string((address >> shift) & 0xFF);
        if (shift != 0) {
            text += '.';
        }
    }
    return text;
}

}  // namespace fernwick
