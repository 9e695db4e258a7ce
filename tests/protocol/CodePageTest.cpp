#include "protocol/CodePage.h"

#include <gtest/gtest.h>

#include "protocol/TextCodePage.h"
#include "protocol/Utf8.h"
#include "support/ConfigDialogCases.h"

namespace fernwick {
namespace {

const CodePage WESTERN = CodePage::Western();
constexpr unsigned SINGLE_BYTE_PAGES[] = {874,  1250, 1251, 1252, 1253,
                                          1254, 1255, 1256, 1257, 1258};

CodePage Page(unsigned number) {
    return CodePage::Find(number).value();
}

TEST(CodePage, EveryByteOfEveryPageRoundTripsThroughUtf16AndUtf8) {
    std::string all;
    for (unsigned byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    for (const unsigned number : SINGLE_BYTE_PAGES) {
        const CodePage page = Page(number);
        EXPECT_EQ(page.Number(), number);
        EXPECT_EQ(page.FromUtf16(page.ToUtf16(all)), all) << number;
        EXPECT_EQ(page.FromUtf8(page.ToUtf8(all)), all) << number;
    }
}

TEST(CodePage, IsFoundOnlyForTheSingleByteWindowsPages) {
    for (const unsigned number :
         {0U, 437U, 850U, 873U, 875U, 932U, 936U, 1200U, 1249U, 1259U, 28591U, 65001U}) {
        EXPECT_FALSE(CodePage::Find(number).has_value()) << number;
    }
    EXPECT_EQ(WESTERN.Number(), 1252U);
    EXPECT_EQ(Page(1251).Name(), "Windows-1251");
}

// Each line: a text in the letters of one code page, its bytes there, and a
// character that page lacks.
struct Letters {
    unsigned page;
    std::string utf8;
    std::string bytes;
    std::string lacking;  // UTF-8
};

TEST(CodePage, ConvertsEachPagesLettersAndRefusesWhatItLacks) {
    const Letters cases[] = {
        {874, "\xE0\xB8\x81\xE0\xB8\xB2", "\xA1\xD2", "\xC3\xA9"},  // กา; é
        {1250, "\xC5\x81\xC3\xB3\x64\xC5\xBA",
         "\xA3\xF3"
         "d"
         "\x9F",
         "\xC3\xA0"},  // Łódź; à
        {1251,
         "\xD0\xA6\xD0\xB5\xD1\x85 \xE2\x84\x96"
         "1",
         "\xD6\xE5\xF5 \xB9"
         "1",
         "\xC3\xBC"},                                              // Цех №1; ü
        {1252, "\xC3\x9C \xE2\x82\xAC", "\xDC \x80", "\xD0\x96"},  // Ü €; Ж
        {1253, "\xCE\xA3\xCF\x84\xCE\xAC\xCF\x83\xCE\xB7", "\xD3\xF4\xDC\xF3\xE7",
         "\xD0\x96"},                                        // Στάση; Ж
        {1254, "\xC4\xB0\xC5\x9F", "\xDD\xFE", "\xC5\x81"},  // İş; Ł
        {1255, "\xD7\xA9\xD7\x9C", "\xF9\xEC", "\xD0\x96"},  // של; Ж
        {1256, "\xD8\xB3", "\xD3", "\xD0\x96"},              // س; Ж
        {1257, "R\xC4\xABga", "R\xEEga", "\xD0\x96"},        // Rīga; Ж
        {1258, "\xC4\x90\xC3\xB4", "\xD0\xF4", "\xC5\x81"},  // Đô; Ł
    };
    for (const Letters& c : cases) {
        const CodePage page = Page(c.page);
        EXPECT_EQ(page.FromUtf8(c.utf8), c.bytes) << c.page;
        EXPECT_EQ(page.ToUtf8(c.bytes), c.utf8) << c.page;
        EXPECT_EQ(page.FromUtf8("a" + c.lacking), std::nullopt) << c.page;
        std::string inPlace = c.lacking;
        EXPECT_EQ(page.FromUtf8InPlace(inPlace), std::nullopt) << c.page;
    }
}

// Each line: a capital and its small letter in one code page, or (equal
// bytes) a byte that no case change touches.
struct CasePair {
    unsigned page;
    std::uint8_t upper;
    std::uint8_t lower;
};

TEST(CodePage, ChangesTheCaseByEachPagesOwnPairs) {
    const CasePair cases[] = {
        {1251, 0xC6, 0xE6},  // Ж ж
        {1251, 0xA8, 0xB8},  // Ё ё
        {1251, 0x8A, 0x9A},  // Љ љ
        {1251, 0xB9, 0xB9},  // № none
        {1250, 0xA3, 0xB3},  // Ł ł
        {1250, 0x8C, 0x9C},  // Ś ś
        {1253, 0xD3, 0xF3},  // Σ σ
        {1253, 0xA2, 0xDC},  // Ά ά
        {1254, 0xDE, 0xFE},  // Ş ş
        {1254, 0xFD, 0xFD},  // ı: its capital is ASCII I, whose small letter is i
        {1257, 0xC2, 0xE2},  // Ā ā
        {1258, 0xD0, 0xF0},  // Đ đ
        {874, 0xA1, 0xA1},   // ก: Thai has no case
        {1255, 0xF9, 0xF9},  // ש: nor Hebrew
    };
    for (const CasePair& c : cases) {
        const CodePage page = Page(c.page);
        EXPECT_EQ(page.Upper(c.lower), c.upper) << c.page << " " << int{c.lower};
        EXPECT_EQ(page.Lower(c.upper), c.lower) << c.page << " " << int{c.upper};
    }
    EXPECT_EQ(Page(1253).Upper(0xF2), 0xD3);  // ς becomes Σ, whose small letter is σ
}

// The bytes a page leaves undefined read as Windows reads them, are escaped
// where they are shown, and go back unchanged.
TEST(CodePage, EscapesTheBytesEachPageLeavesUndefined) {
    const struct {
        unsigned page;
        std::string bytes;
        std::string escaped;
    } cases[] = {
        {1251, "\x98\xAA", "\\x98\xAA"},                    // undefined; Є
        {1253, "\xAA\xD2\xFF\xD3", "\\xaa\\xd2\\xff\xD3"},  // private-use in Windows; Σ
        {874, "\xDB\xA1", "\\xdb\xA1"},                     // private-use; ก
        {1255, "\xCA", "\xCA"},                             // a vowel point in Windows
        {1252, "\x81\x80", "\\x81\x80"},                    // undefined; €
    };
    for (const auto& c : cases) {
        const CodePage page = Page(c.page);
        EXPECT_EQ(page.EscapeControls(c.bytes), c.escaped) << c.page;
    }
}

TEST(CodePage, IsParsedFromItsNumberAlone) {
    const struct {
        std::string text;
        unsigned number;  // 0: refused
    } cases[] =
        {
            {"1251", 1251}, {"874", 874}, {"1258", 1258},    {"", 0},
            {"+1251", 0},   {"-1251", 0}, {"1251x", 0},      {" 1251", 0},
            {"65001", 0},   {"932", 0},   {"4294968547", 0},  // 1251 beyond 32 bits
        };
    for (const auto& c : cases) {
        const auto page = ParseCodePage(c.text);
        EXPECT_EQ(page ? page->Number() : 0U, c.number) << c.text;
    }
}

TEST(TextCodePage, IsWindows1252UnlessChosen) {
    EXPECT_EQ(HostCodePage(), WESTERN);
    EXPECT_EQ(TextCodePage(), WESTERN);
    EXPECT_EQ(OutsideCodePageMessage(),
              "Please enter only characters of the Windows-1252 code page.");
    UseTextCodePage(Page(1251));
    EXPECT_EQ(OutsideCodePageMessage(),
              "Please enter only characters of the Windows-1251 code page.");
    UseTextCodePage(WESTERN);
}

TEST(Western, ConvertsUtf8BothWays) {
    const std::string bytes =
        "Halle \xDC"
        "bergang \x80 5";  // Ü, €
    EXPECT_EQ(WESTERN.ToUtf8(bytes),
              "Halle \xC3\x9C"
              "bergang \xE2\x82\xAC 5");
    EXPECT_EQ(WESTERN.FromUtf8("Halle \xC3\x9C"
                               "bergang \xE2\x82\xAC 5"),
              bytes);
}

TEST(Western, ConvertsUtf16BothWaysAndRefusesWhatHasNoByte) {
    const std::string bytes = "\xDC \x80";  // Ü €
    EXPECT_EQ(WESTERN.ToUtf16(bytes), u"\u00DC \u20AC");
    EXPECT_EQ(WESTERN.FromUtf16(u"\u00DC \u20AC"), bytes);
    EXPECT_EQ(WESTERN.FromUtf16(u"a\u2192"), std::nullopt);     // →
    EXPECT_EQ(WESTERN.FromUtf16(u"\U0001F600"), std::nullopt);  // a surrogate pair
}

TEST(Western, ConvertsUtf16IntoTheCallersBufferAndEmptiesItOnRefusal) {
    std::string password = "an earlier, longer password";
    const char* const buffer = password.data();
    EXPECT_TRUE(WESTERN.FromUtf16Into(u"s\u00E9same \u20AC", password));
    EXPECT_EQ(password, "s\xE9same \x80");
    EXPECT_EQ(password.data(), buffer);  // no second buffer held the bytes

    // The bytes converted before the refused character are wiped with the rest.
    EXPECT_FALSE(WESTERN.FromUtf16Into(u"s\u00E9same \u2192", password));  // →
    EXPECT_EQ(password, "");
    EXPECT_EQ(test::Storage(password), std::string(password.capacity(), '\0'));
}

TEST(Western, ConvertsUtf8InPlaceWhereItStood) {
    std::string text = "\xE2\x82\xAC s\xC3\xA9same";  // € sésame
    EXPECT_EQ(WESTERN.FromUtf8InPlace(text), 8U);
    EXPECT_EQ(text.substr(0, 8), "\x80 s\xE9same");
    std::string arrow = "a\xE2\x86\x92";
    EXPECT_EQ(WESTERN.FromUtf8InPlace(arrow), std::nullopt);
}

TEST(Western, RefusesCharactersWithoutAByteAndBrokenUtf8) {
    EXPECT_FALSE(WESTERN.FromUtf8("\xE2\x86\x92").has_value());      // →
    EXPECT_FALSE(WESTERN.FromUtf8("\xF0\x9F\x98\x80").has_value());  // emoji
    EXPECT_FALSE(WESTERN.FromUtf8("\xC3").has_value());              // cut sequence
    EXPECT_FALSE(WESTERN.FromUtf8("\xC0\xAF").has_value());          // overlong
    EXPECT_FALSE(WESTERN.FromUnicode(0x0100).has_value());
}

TEST(Western, ChangesTheCaseOfLettersOnly) {
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {
        {'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xDE, 0xFE},  // A, Z, À, Þ
        {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF},  // Š, Œ, Ž, Ÿ
    };
    for (const auto& [upper, lower] : pairs) {
        EXPECT_EQ(WESTERN.Upper(lower), upper) << int{lower};
        EXPECT_EQ(WESTERN.Lower(upper), lower) << int{upper};
    }
    const std::uint8_t caseless[] = {0x31, 0x2D, 0xD7, 0xF7, 0xDF, 0xB5, 0x80};  // 1 - × ÷ ß µ €
    for (const std::uint8_t byte : caseless) {  // 1 - × ÷ ß µ €
        EXPECT_EQ(WESTERN.Upper(byte), byte) << int{byte};
        EXPECT_EQ(WESTERN.Lower(byte), byte) << int{byte};
    }
}

// The one escaping of network texts: the code page in, the code page out.
TEST(Western, EscapesControlCharactersAndNothingElse) {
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
        EXPECT_EQ(WESTERN.EscapeControls(c.bytes), c.escaped) << c.escaped;
        EXPECT_EQ(WESTERN.ToEscapedUtf8(c.bytes), WESTERN.ToUtf8(c.escaped)) << c.escaped;
    }
}

// The same for this computer's UTF-8, whose characters stay whole: the
// bytes of a character (here 0x81 and 0x9D) are no controls of their own.
TEST(Utf8, EscapesControlCharactersAndBytesThatAreNoUtf8) {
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
