/*
 * Checks how WrapParagraphs breaks help text into lines of a given width.
 */
#include "cli/options/HelpText.h"

#include <gtest/gtest.h>

namespace fernwick {
namespace {

// Filling is greedy: at width 5 "aa bb" fits exactly and "cc" starts a new line. "Süd Süd" is 7
// characters but 9 bytes, so counting bytes would break it at width 7. Its literals are split
// because a "d" right after \xBC would be read as part of the hex escape.
TEST(HelpText, LinesAreFilledWithWholeWordsUpToTheWidth) {
    const struct {
        const char* what;
        const char* text;
        std::size_t width;
        const char* wrapped;
    } cases[] = {
        {"filled", "aa bb cc dd ee", 5, "aa bb\ncc dd\nee"},
        {"a word that ends at the width", "aaaaa bb", 5, "aaaaa\nbb"},
        {"a word longer than the width, whole", "a bbbbbbb c", 3, "a\nbbbbbbb\nc"},
        {"a hyphen is no break", "aa-bb-cc", 3, "aa-bb-cc"},
        {"paragraphs and the empty line between", "aa bb\n\ncc", 2, "aa\nbb\n\ncc"},
        {"an indented example kept as it is", "run:\n  printf '\\n' | x --y", 4,
         "run:\n  printf '\\n' | x --y"},
        {"characters counted, not bytes",
         "S\xC3\xBC"
         "d S\xC3\xBC"
         "d",
         7,
         "S\xC3\xBC"
         "d S\xC3\xBC"
         "d"},
        {"no space at a line's end or twice", "aa  bb \ncc", 10, "aa bb\ncc"},
        {"nothing", "", 5, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapParagraphs(c.text, c.width), c.wrapped) << c.what;
    }
}

}  // namespace
}  // namespace fernwick
