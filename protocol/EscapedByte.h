#pragma once

#include <string>

// The one form of a character that a shown text must not hold.
namespace fernwick {

// C0, DEL and the C1 controls.
constexpr bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// "\x" and the two lower-case hexadecimal digits of `value`.
inline void AppendEscapedByte(std::string& out, unsigned char value) {
    constexpr const char* HEX = "0123456789abcdef";
    out += "\\x";
    out += HEX[value >> 4];
    out += HEX[value & 0x0FU];
}

}  // namespace fernwick
