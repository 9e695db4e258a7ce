/*
 * Rewrites transcript bytes line by line as printable UTF-8, and counts the columns such text
 * takes, so that output can be lined up.
 */
#include "cli/console/TerminalText.h"

#include "protocol/TextCodePage.h"
#include "protocol/Utf8.h"

namespace fernwick {

std::string TerminalText(std::string_view windows1252) {
    std::string text;
    text.reserve(windows1252.size());
    for (std::size_t start = 0; start <= windows1252.size();) {
        const std::size_t lineEnd = windows1252.find("\r\n", start);
        // Without a CR LF left, lineEnd is npos and substr cuts the oversized count at the end of
        // the text.
        text += TextCodePage().ToEscapedUtf8(windows1252.substr(start, lineEnd - start));
        if (lineEnd == std::string_view::npos) {
            break;
        }
        text += '\n';
        start = lineEnd + 2;
    }
    return text;
}

// One column for each character, none for a combining mark or a joiner.
std::size_t TerminalColumns(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = NextUtf8(utf8, pos);
        if (!c || *c > 0xFFFF || !CodePage::IsZeroWidth(static_cast<char16_t>(*c))) {
            ++width;
        }
    }
    return width;
}

}  // namespace fernwick
