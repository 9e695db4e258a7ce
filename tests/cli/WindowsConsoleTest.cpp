#include "cli/console/WindowsConsole.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "net/WindowsText.h"

namespace fernwick {
namespace {

TEST(WindowsText, ConvertsBetweenUtf16AndUtf8) {
    EXPECT_EQ(Utf8FromWide(L"gateway-s\u00FCd"),
              "gateway-s\xC3\xBC"
              "d");
    EXPECT_EQ(WideFromUtf8("gateway-s\xC3\xBC"
                           "d"),
              L"gateway-s\u00FCd");
    EXPECT_EQ(Utf8FromWide(L"\U0001F600"), "\xF0\x9F\x98\x80");  // a surrogate pair
    EXPECT_EQ(Utf8FromWide(L""), "");
    // An unpaired surrogate: the replacement character, which no code page has.
    EXPECT_EQ(Utf8FromWide(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

// The console writes of a stream on ConsoleTextBuf.
struct Console {
    std::vector<std::wstring> writes;
    ConsoleTextBuf buffer{[this](std::wstring_view text) {
        writes.emplace_back(text);
        return true;
    }};
    std::ostream stream{&buffer};
};

TEST(ConsoleTextBuf, WritesWholeLinesAsUtf16WithCrLf) {
    Console console;
    console.stream << "Location: Halle B, S\xC3\xBC"
                      "d\n";
    console.stream << "no line end yet";
    ASSERT_EQ(console.writes, std::vector<std::wstring>{L"Location: Halle B, S\u00FCd\r\n"});
    console.stream << std::flush;
    EXPECT_EQ(console.writes.back(), L"no line end yet");
}

TEST(ConsoleTextBuf, KeepsAnIncompleteCharacterUntilItsLastByte) {
    const struct {
        const char* head;
        const char* last;
        // Complete characters go out and the rest waits: of "S" and C3, the S is written and C3 is
        // kept until BC makes it ü. With nothing complete, there is no write at all.
        std::vector<std::wstring> before;  // written at the first flush
        std::wstring completed;
    } cases[] = {
        {"S\xC3", "\xBC", {L"S"}, L"\u00FC"},
        {"\xE2\x82", "\xAC", {}, L"\u20AC"},
        {"\xF0\x9F\x98", "\x80", {}, L"\U0001F600"},
    };
    for (const auto& c : cases) {
        Console console;
        console.stream << c.head << std::flush;
        EXPECT_EQ(console.writes, c.before) << c.head;
        console.stream << c.last << std::flush;
        // Stops here if nothing was written, since back() needs an element.
        ASSERT_FALSE(console.writes.empty());
        EXPECT_EQ(console.writes.back(), c.completed) << c.head;
    }
}

// A console that is gone fails the stream, so that the program can say its
// output was lost.
TEST(ConsoleTextBuf, AFailedWriteFailsTheStream) {
    ConsoleTextBuf buffer{[](std::wstring_view) { return false; }};
    std::ostream stream{&buffer};
    stream << "Searching...\n" << std::flush;
    EXPECT_TRUE(stream.bad());
}

}  // namespace
}  // namespace fernwick
