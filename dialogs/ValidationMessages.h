#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The messages of the configuration dialog's input checks, byte for byte the
// Windows toolkit's own, so that every front end says what users know.
namespace fernwick {

// "Please enter no more than 15 characters." for a limit of 15.
std::string TooManyCharactersMessage(std::size_t limit);

// For a number field whose text is no unsigned decimal number.
inline constexpr std::string_view NOT_AN_UNSIGNED_NUMBER_MESSAGE =
    "Please enter a positive integer.";

// "Please enter an integer between 0 and 65535." for the bounds 0 and 65535.
std::string OutOfRangeMessage(std::uint32_t low, std::uint32_t high);

}  // namespace fernwick
