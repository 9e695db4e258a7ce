#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands/ConsoleTranscript.h"
#include "cli/console/TerminalText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

TEST(TerminalText, ConvertsToUtf8AndEscapesEveryControlButTheLineEnds) {
    const struct {
        std::string windows1252;
        std::string shown;
    } cases[] = {
        {"Hall A\r\n    MAC: 00\r\n\r\n", "Hall A\n    MAC: 00\n\n"},
        {"Halle B, S\xFC"
         "d",
         "Halle B, S\u00FCd"},
        {"\x80 \x9B \x8A", "\u20AC \u203A \u0160"},  // 0x80..0x9F are characters here
        {"red\x1B[31m\x1B[2J", "red\\x1b[31m\\x1b[2J"},
        {"a\rb", "a\\x0db"},     // a lone CR is a device's, not a line end
        {"a\nb", "a\\x0ab"},     // so is a lone LF
        {"\n\r", "\\x0a\\x0d"},  // the wrong way round
        {"tab\there", "tab\\x09here"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"del\x7F", "del\\x7f"},
        {"c1\x81\x8D\x8F\x90\x9D", "c1\\x81\\x8d\\x8f\\x90\\x9d"},  // 1252's unassigned bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.windows1252), c.shown) << c.windows1252;
    }
}

// The transcript holds device texts escaped already (EscapeControls): the
// terminal shows them as it showed the raw texts, escapes and all, but for a
// CR LF pair inside a text, which stays on its line instead of ending it. A
// device's backslash passes as it is, neither doubled nor taken for an escape.
TEST(TerminalText, ShowsEscapedDeviceTextsAsItShowedTheRawOnes) {
    for (const std::string text :
         {"red\x1B[31m", "tab\there", "c1\x81\x9D", "a\rb", "a\nb", "\n\r", "back\\x0d",
          "S\xFC"
          "d"}) {
        EXPECT_EQ(TerminalText(TextCodePage().EscapeControls(text)), TerminalText(text)) << text;
    }
    EXPECT_EQ(
        TerminalText(TextCodePage().EscapeControls("x\r\nSearch completed, 9 devices found.")),
        "x\\x0d\\x0aSearch completed, 9 devices found.");
}

class ConsoleTranscriptTest : public testing::Test {
  protected:
    std::ostringstream out;
    ConsoleTranscript transcript{out};
};

TEST_F(ConsoleTranscriptTest, PrintsOnlyWhatEachShowAdds) {
    const std::string heading = "Searching for remote devices, please wait.\r\n\r\n";
    const std::string block = "10.77.1.1 ---> Fernwick\r\n    Location: S\xFC\r\n\r\n";
    transcript.Show(heading);
    EXPECT_EQ(out.str(), "Searching for remote devices, please wait.\n\n");
    transcript.Show(heading);  // a refresh without a change
    transcript.Show(heading + block);
    transcript.Show(heading + block + "Search completed, 1 device found.\r\n");
    EXPECT_EQ(out.str(), TerminalText(heading + block + "Search completed, 1 device found.\r\n"));
}

TEST_F(ConsoleTranscriptTest, AReplacementIsPrintedWhole) {
    transcript.Show("Searching\r\n\r\nSearch completed, 0 devices found.\r\n");
    transcript.Show("Sending\r\n\r\n");
    transcript.Show("Sending\r\n\r\nNo response.\r\n");
    transcript.Show("Sending\r\n");  // shorter than what was printed: a replacement too
    EXPECT_EQ(
        out.str(),
        "Searching\n\nSearch completed, 0 devices found.\nSending\n\nNo response.\nSending\n");
}

TEST_F(ConsoleTranscriptTest, ACrAtTheEndWaitsForWhatFollowsIt) {
    transcript.Show("line\r");
    EXPECT_EQ(out.str(), "line");
    transcript.Show("line\r\nnext\r");
    transcript.Show("line\r\nnext\rX");
    EXPECT_EQ(out.str(), "line\nnext\\x0dX");
}

}  // namespace
}  // namespace fernwick
