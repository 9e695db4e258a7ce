/*
 * Checks when ShownTranscript reports a new transcript as text to append and when as a replacement
 * of the whole. Each case builds a fresh object, may show it a first text, may call Forget, then
 * compares what Change returns for the second text. A last Change extends that second text by one
 * block, which shows that the object kept it either way.
 */
#include "dialogs/ShownTranscript.h"

#include <gtest/gtest.h>

namespace fernwick {
namespace {

constexpr char HEADING[] = "Searching for remote devices, please wait.\r\n\r\n";
constexpr char BLOCK[] = "10.77.1.1 ---> Fernwick 198\r\n    MAC: 00:1A:2B:00:00:09\r\n\r\n";

struct ChangeCase {
    const char* name;
    std::optional<std::string> first;  // shown before, if anything was
    bool changedBetween;               // the control's text changed otherwise since
    std::string second;
    std::optional<std::string> appended;  // nothing: replaced whole
};

TEST(ShownTranscript, AppendsOnlyWhatExtendsTheTranscriptTheControlStillHolds) {
    const std::string heading = HEADING;
    // The two CR cases differ in what follows: going from "A\r" to "A\r\nB\r\n" would split a line
    // end between old and new text, so all is replaced; "A\rB" splits nothing and appends "B".
    const ChangeCase cases[] = {
        {"the first one", std::nullopt, false, heading, std::nullopt},
        {"continued", heading, false, heading + BLOCK + BLOCK, std::string(BLOCK) + BLOCK},
        {"unchanged", heading + BLOCK, false, heading + BLOCK, ""},
        {"from empty", "", false, heading, heading},
        {"a new heading", heading + BLOCK, false, "Sending new configuration\r\n\r\n",
         std::nullopt},
        {"shorter", heading + BLOCK, false, heading, std::nullopt},
        {"changed between", heading, true, heading + BLOCK, std::nullopt},
        {"CR LF cut in two", heading + "A\r", false, heading + "A\r\nB\r\n", std::nullopt},
        {"CR ends it and goes on", heading + "A\r", false, heading + "A\rB", "B"},
    };
    for (const ChangeCase& c : cases) {
        ShownTranscript shown;
        if (c.first) {
            shown.Change(*c.first);
        }
        if (c.changedBetween) {
            shown.Forget();
        }
        const std::optional<std::string_view> change = shown.Change(c.second);
        // An unchanged text has a value, the empty string, which is not the same as nullopt.
        ASSERT_EQ(change.has_value(), c.appended.has_value()) << c.name;
        if (change) {
            EXPECT_EQ(*change, *c.appended) << c.name;
        }
        // What it holds now is the second transcript, whichever way it came.
        EXPECT_EQ(shown.Change(c.second + BLOCK), std::optional<std::string_view>(BLOCK)) << c.name;
    }
}

}  // namespace
}  // namespace fernwick
