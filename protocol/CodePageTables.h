#pragma once

#include <array>
#include <cstdint>

namespace fernwick {

// The upper half (bytes 0x80..0xFF) of one single-byte Windows code page; the
// lower half is ASCII in all of them.
struct CodePageTable {
    unsigned number;
    std::array<char16_t, 128> characters;  // every byte has one, no two the same
    std::array<std::uint8_t, 128> upper;   // the byte of the letter's capital, or itself
    std::array<std::uint8_t, 128> lower;   // the byte of its small letter, or itself
};

// 874, then 1250 to 1258.
extern const std::array<CodePageTable, 10> CODE_PAGE_TABLES;

// Of all their characters, those a terminal draws over or between their
// neighbours, in ascending order.
extern const std::array<char16_t, 50> ZERO_WIDTH_CHARACTERS;

}  // namespace fernwick
