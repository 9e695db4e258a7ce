#include "protocol/Windows1252.h"

#include <gtest/gtest.h>

namespace fernwick {
namespace {

TEST(Windows1252, EveryByteRoundTripsThroughUnicode) {
    // The counter is wider than a byte, as a uint8_t would wrap to 0 and never reach 256. The five
    // bytes without a character in Windows-1252 (81, 8D, 8F, 90, 9D) must come back too.
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto back = ToWindows1252(FromWindows1252(static_cast<std::uint8_t>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
}

TEST(Windows1252, ConvertsUtf8BothWays) {
    // The literal is split because a hex escape takes all hex digits that follow, and the "b" of
    // "bergang" is one.
    const std::string bytes =
        "Halle \xDC"
        "bergang \x80 5";  // Ü, €
    EXPECT_EQ(Windows1252ToUtf8(bytes),
              "Halle \xC3\x9C"
              "bergang \xE2\x82\xAC 5");
    EXPECT_EQ(Utf8ToWindows1252("Halle \xC3\x9C"
                                "bergang \xE2\x82\xAC 5"),
              bytes);
}

TEST(Windows1252, ConvertsUtf16BothWaysAndRefusesWhatHasNoByte) {
    const std::string bytes = "\xDC \x80";  // Ü €
    EXPECT_EQ(Windows1252ToUtf16(bytes), u"\u00DC \u20AC");
    EXPECT_EQ(Utf16ToWindows1252(u"\u00DC \u20AC"), bytes);
    EXPECT_EQ(Utf16ToWindows1252(u"a\u2192"), std::nullopt);     // →
    EXPECT_EQ(Utf16ToWindows1252(u"\U0001F600"), std::nullopt);  // a surrogate pair
}

TEST(Windows1252, ConvertsUtf8InPlaceWhereItStood) {
    std::string text = "\xE2\x82\xAC s\xC3\xA9same";  // € sésame
    // The result is the new length. The 11 bytes shrink to 8, as the euro sign goes from three
    // bytes to one and é from two to one; the converted text stands at the front of the same
    // string.
    EXPECT_EQ(Utf8ToWindows1252InPlace(text), 8U);
    EXPECT_EQ(text.substr(0, 8), "\x80 s\xE9same");
    std::string arrow = "a\xE2\x86\x92";
    EXPECT_EQ(Utf8ToWindows1252InPlace(arrow), std::nullopt);
}

TEST(Windows1252, RefusesCharactersWithoutAByteAndBrokenUtf8) {
    EXPECT_FALSE(Utf8ToWindows1252("\xE2\x86\x92").has_value());      // →
    EXPECT_FALSE(Utf8ToWindows1252("\xF0\x9F\x98\x80").has_value());  // emoji
    EXPECT_FALSE(Utf8ToWindows1252("\xC3").has_value());              // cut sequence
    // C0 AF would decode to 0x2F, a slash, which has a one-byte form; UTF-8 forbids the longer
    // one.
    EXPECT_FALSE(Utf8ToWindows1252("\xC0\xAF").has_value());          // overlong
    EXPECT_FALSE(ToWindows1252(0x0100).has_value());
}

TEST(Windows1252, ChangesTheCaseOfLettersOnly) {
    // Adding 0x20 is not enough for all letters: 8A and 9A are 0x10 apart, 9F and FF 0x60.
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {
        {'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xDE, 0xFE},  // A, Z, À, Þ
        {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF},  // Š, Œ, Ž, Ÿ
    };
    for (const auto& [upper, lower] : pairs) {
        EXPECT_EQ(Windows1252Upper(lower), upper) << int{lower};
        EXPECT_EQ(Windows1252Lower(upper), lower) << int{upper};
    }
    // D7 and F7 lie among the accented letters and are 0x20 apart like a pair, yet are signs. DF
    // plus 0x20 would be ÿ, which is not its partner.
    const std::uint8_t caseless[] = {0x31, 0x2D, 0xD7, 0xF7, 0xDF, 0xB5, 0x80};  // 1 - × ÷ ß µ €
    for (const std::uint8_t byte : caseless) {  // 1 - × ÷ ß µ €
        EXPECT_EQ(Windows1252Upper(byte), byte) << int{byte};
        EXPECT_EQ(Windows1252Lower(byte), byte) << int{byte};
    }
}

// The one escaping of network texts: Windows-1252 in, Windows-1252 out.
TEST(Windows1252, EscapesControlCharactersAndNothingElse) {
    const struct {
        std::string bytes;
        std::string escaped;
    } cases[] = {
        {"x\r\nSearch completed, 9 devices found.",
         "x\\x0d\\x0aSearch completed, 9 devices found."},
        {"red\x1B[31m", "red\\x1b[31m"},
        {"tab\tdel\x7F", "tab\\x09del\\x7f"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"c1\x81\x8D\x8F\x90\x9D", "c1\\x81\\x8d\\x8f\\x90\\x9d"},  // unassigned bytes
        {"\x80\x9B S\xFC"
         "d",
         "\x80\x9B S\xFC"
         "d"},                     // characters in Windows-1252
        {"a\\x0d b", "a\\x0d b"},  // a backslash stays as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeControls(c.bytes), c.escaped) << c.escaped;
        EXPECT_EQ(Windows1252ToEscapedUtf8(c.bytes), Windows1252ToUtf8(c.escaped)) << c.escaped;
    }
}

// The same for this computer's UTF-8, whose characters stay whole: the
// bytes of a character (here 0x81 and 0x9D) are no controls of their own.
TEST(Windows1252, EscapesControlCharactersOfUtf8AndBytesThatAreNoUtf8) {
    const std::string CHARACTERS =
        "\xC3\xBC \xC4\x81 \xC3\x9D \xE2\x82\xAC \xF0\x9F\x98\x80";  // ü ā Ý € 😀
    const struct {
        std::string utf8;
        std::string escaped;
    } cases[] = {
        {"eth0", "eth0"},
        {"lan\x1B[2J", "lan\\x1b[2J"},
        {"tab\tdel\x7F", "tab\\x09del\\x7f"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"c1 \xC2\x85\xC2\x9B", "c1 \\x85\\x9b"},  // NEL and CSI as characters
        {CHARACTERS, CHARACTERS},
        {"bad\xFF\xC3", "bad\\xff\\xc3"},  // no character; cut short
        {"\xC3\x1B", "\\xc3\\x1b"},        // a lead byte without its follower
        {"\xC0\xAF \xED\xA0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},  // overlong; surrogate
        {"a\\x0d b", "a\\x0d b"},                                 // a backslash stays as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeUtf8Controls(c.utf8), c.escaped) << c.escaped;
    }
}

}  // namespace
}  // namespace fernwick
