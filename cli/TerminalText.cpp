#include "cli/TerminalText.h"

#include <cstdio>

#include "protocol/Windows1252.h"

namespace fernwick {
namespace {

bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

std::string Escaped(char32_t control) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(control));
    return text;
}

}  // namespace

std::string TerminalText(std::string_view windows1252) {
    std::string text;
    text.reserve(windows1252.size());
    for (std::size_t i = 0; i < windows1252.size(); ++i) {
        if (windows1252.substr(i, 2) == "\r\n") {
            text += '\n';
            ++i;
            continue;
        }
        const char32_t character = FromWindows1252(static_cast<std::uint8_t>(windows1252[i]));
        if (IsControl(character)) {
            text += Escaped(character);
        } else {
            text += Windows1252ToUtf8(windows1252.substr(i, 1));
        }
    }
    return text;
}

}  // namespace fernwick
