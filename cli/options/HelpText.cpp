/*
 * Wraps help text: WrapParagraphs takes the source line by line and passes lines without a leading
 * space to Fill, which appends their words to the shared output string. Fill adds only the breaks
 * inside a line; the source's own newlines are put back by its caller.
 */
#include "cli/options/HelpText.h"

#include <algorithm>

#include "cli/console/TerminalText.h"

namespace fernwick {
namespace {

void Fill(std::string_view line, std::size_t width, std::string& wrapped) {
    std::size_t used = 0;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        const std::string_view word = line.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            continue;  // a second space between words
        }
        // The 1 is the space before the word: at width 6, "aa bbb" fills the line and "cc" would
        // need 6 + 1 + 2 = 9 columns, so it moves down.
        if (used > 0 && used + 1 + TerminalColumns(word) > width) {
            wrapped += '\n';
            used = 0;
        } else if (used > 0) {
            wrapped += ' ';
            ++used;
        }
        wrapped += word;
        used += TerminalColumns(word);
    }
}

}  // namespace

std::string WrapParagraphs(std::string_view text, std::size_t width) {
    std::string wrapped;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (line.starts_with(' ')) {
            wrapped += line;
        } else {
            Fill(line, width, wrapped);
        }
        // Leaves before a newline is added, so the result ends in one only if `text` does.
        if (end == text.size()) {
            break;
        }
        wrapped += '\n';
        start = end + 1;
    }
    return wrapped;
}

}  // namespace fernwick
