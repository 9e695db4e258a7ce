#include "sim/LogText.h"

#include "protocol/TextCodePage.h"

namespace fernwick::sim {

std::string LogText(std::string_view wireText) {
    // A backslash is doubled first, so that a text such as "\x1b" typed by
    // someone cannot pass for an escaped control character.
    std::string doubled;
    doubled.reserve(wireText.size());
    for (const char c : wireText) {
        doubled += c;
        if (c == '\\') {
            doubled += c;
        }
    }
    return TextCodePage().ToEscapedUtf8(doubled);
}

}  // namespace fernwick::sim
