#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dotted IPv4 texts for the address fields. The value is the address
// controls' and the record's 32-bit form: the leftmost number is the most
// significant byte, so "192.168.1.10" is 0xC0A8010A.
namespace fernwick {

enum class Ipv4Syntax {
    // Exactly four decimal numbers from 0 to 255 joined by dots, nothing else;
    // no leading zeros ("010" is refused rather than guessed decimal or octal).
    Strict,
    // As an address control hands over its four fields: a number may be empty
    // (it counts as 0), have leading zeros, or be framed by spaces.
    EmptyNumbersAsZero,
};

// No value for a text that breaks the syntax or holds a number above 255.
std::optional<std::uint32_t> ParseIpv4(std::string_view text, Ipv4Syntax syntax);

// "192.168.1.10": the four numbers in decimal, the most significant first.
std::string FormatIpv4(std::uint32_t address);

}  // namespace fernwick
