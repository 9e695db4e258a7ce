#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dotted IPv4 texts for the address fields. The value is the address
// controls' and the record's 32-bit form: the leftmost number is the most
// significant byte, so "192.168.1.10" is 0xC0A8010A.
namespace fernwick {

// Exactly four decimal numbers from 0 to 255 joined by dots, nothing else; no
// leading zeros ("010" is refused rather than guessed decimal or octal). No
// value for any other text.
std::optional<std::uint32_t> ParseIpv4(std::string_view text);
// What a text that ParseIpv4 refuses is refused with, wherever it is typed.
inline constexpr std::string_view NOT_AN_ADDRESS_MESSAGE =
    "Please enter an address of four numbers from 0 to 255 joined by dots.";

// "192.168.1.10": the four numbers in decimal, the most significant first.
std::string FormatIpv4(std::uint32_t address);

}  // namespace fernwick
