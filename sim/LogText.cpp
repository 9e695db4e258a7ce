#include "sim/LogText.h"

#include <cstdint>

#include "protocol/Windows1252.h"

namespace fernwick::sim {
namespace {

bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

}  // namespace

std::string LogText(std::string_view wireText) {
    constexpr char HEX[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < wireText.size(); ++i) {
        const char32_t character = FromWindows1252(static_cast<std::uint8_t>(wireText[i]));
        if (IsControl(character)) {
            shown += "\\x";
            shown += HEX[character >> 4];
            shown += HEX[character & 0x0FU];
        } else if (character == '\\') {
            shown += "\\\\";
        } else {
            shown += Windows1252ToUtf8(wireText.substr(i, 1));
        }
    }
    return shown;
}

}  // namespace fernwick::sim
