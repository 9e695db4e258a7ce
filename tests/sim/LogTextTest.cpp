#include "sim/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace fernwick::sim {
namespace {

TEST(LogTextTest, ShowsCharactersInUtf8AndControlsAsEscapes) {
    const struct {
        std::string wire;
        std::string shown;
    } cases[] = {
        {"PC1", "PC1"},
        {"\x1b[2J", "\\x1b[2J"},            // a terminal's escape sequence
        {"a\nb\r\t", "a\\x0ab\\x0d\\x09"},  // a forged line end
        {"\x1f \x7f", "\\x1f \\x7f"},
        {"\x81\x8d\x8f\x90\x9d", "\\x81\\x8d\\x8f\\x90\\x9d"},  // the C1 controls 1252 keeps
        {"\x80\x9b", "\xe2\x82\xac\xe2\x80\xba"},  // "€›": the rest of 0x80..0x9F are characters
        {"Halle \xe4 \xa0", "Halle \xc3\xa4 \xc2\xa0"},
        {"\\x1b", "\\\\x1b"},  // typed as text, told apart from an escape
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogText(c.wire), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace fernwick::sim
