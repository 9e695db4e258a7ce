/*
 * Readies Windows-1252 text for a terminal, escaping it line by line with each CR LF pair turned
 * into one line feed, and counts the code points of UTF-8 text as columns.
 */
#include "cli/TerminalText.h"

#include <algorithm>

#include "protocol/Windows1252.h"

namespace fernwick {

std::string TerminalText(std::string_view windows1252) {
    std::string text;
    text.reserve(windows1252.size());
    for (std::size_t start = 0; start <= windows1252.size();) {
        const std::size_t lineEnd = windows1252.find("\r\n", start);
        // After the last CR LF, lineEnd is npos and the huge count takes the rest.
        text += Windows1252ToEscapedUtf8(windows1252.substr(start, lineEnd - start));
        if (lineEnd == std::string_view::npos) {
            break;
        }
        text += '\n';
        start = lineEnd + 2;
    }
    return text;
}

std::size_t TerminalColumns(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;  // not a continuation
    }));
}

}  // namespace fernwick
