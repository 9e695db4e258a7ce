#include "cli/console/TerminalText.h"

#include "protocol/Windows1252.h"

namespace fernwick {

std::string TerminalText(std::string_view windows1252) {
    std::string text;
    text.reserve(windows1252.size());
    for (std::size_t start = 0; start <= windows1252.size();) {
        const std::size_t lineEnd = windows1252.find("\r\n", start);
        text += Windows1252ToEscapedUtf8(windows1252.substr(start, lineEnd - start));
        if (lineEnd == std::string_view::npos) {
            break;
        }
        text += '\n';
        start = lineEnd + 2;
    }
    return text;
}

}  // namespace fernwick
