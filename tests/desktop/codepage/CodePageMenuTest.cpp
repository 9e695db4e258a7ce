/*
 * Tests the code page entries the user picks from: what they list, which one is checked after a
 * start, and when a choice is kept. A choice is an optional code page, and an empty one follows
 * the system's. The first two tests look at the items CodePageItems builds for a given choice; the
 * last one drives a CodePageChoice made from the same function, whose callback records what would
 * be stored. The expected texts name Windows-1252 as the system's code page, so they count on a
 * host that reports it.
 */
#include "desktop/codepage/CodePageMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/codepage/KeptCodePage.h"
#include "desktop/startup/StartingChoices.h"
#include "desktop/templates/ProgramStrings.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// Keeps the menu's order and every match, so comparing with a one-element vector fails both when
// nothing is checked and when two entries are.
std::vector<std::string> Checked(const std::vector<CodePageItem>& items) {
    std::vector<std::string> checked;
    for (const CodePageItem& item : items) {
        if (item.checked) {
            checked.push_back(item.text);
        }
    }
    return checked;
}

TEST(CodePageMenu, TheSystemsEntryThenEveryCodePageInNumberOrder) {
    const auto items = CodePageItems(std::nullopt);
    // The conversion to MenuEntry leaves out each item's choice, which is looked at separately
    // below. The commands rise by 0x10 per code page, and 0x70 is the one the last test uses for
    // Windows-1251.
    std::vector<MenuEntry> entries(items.begin(), items.end());
    EXPECT_EQ(entries, (std::vector<MenuEntry>{
                           {"As the system uses (Windows-1252)", IDM_CODE_PAGE_SYSTEM, true, true},
                           {"Windows-874 (Thai)", 0x50, false, true},
                           {"Windows-1250 (Central European)", 0x60, false, true},
                           {"Windows-1251 (Cyrillic)", 0x70, false, true},
                           {"Windows-1252 (Western)", 0x80, false, true},
                           {"Windows-1253 (Greek)", 0x90, false, true},
                           {"Windows-1254 (Turkish)", 0xA0, false, true},
                           {"Windows-1255 (Hebrew)", 0xB0, false, true},
                           {"Windows-1256 (Arabic)", 0xC0, false, true},
                           {"Windows-1257 (Baltic)", 0xD0, false, true},
                           {"Windows-1258 (Vietnamese)", 0xE0, false, true},
                       }));
    // Each chooses the code page it names; the system's entry none, which
    // follows the system.
    EXPECT_EQ(items.front().choice, std::nullopt);
    // Starts after the system's entry, which has no choice to read a name from. The bracket is
    // part of the comparison, so a name that is only the beginning of the entry's number does not
    // pass.
    for (auto item = items.begin() + 1; item != items.end(); ++item) {
        ASSERT_TRUE(item->choice) << item->text;
        EXPECT_TRUE(item->text.starts_with(item->choice->Name() + " (")) << item->text;
    }
}

// An empty run stands for a start without the option, and an empty kept text for settings that
// hold no choice.
struct StartCase {
    const char* name;
    std::optional<unsigned> run;  // --code-page N
    const char* kept;             // as the settings hold it
    const char* checked;
};

class CodePageAtStart : public testing::TestWithParam<StartCase> {};

TEST_P(CodePageAtStart, TheRunsElseTheKeptElseTheSystemsIsTheOneEntryChecked) {
    const std::optional<CodePage> run =
        GetParam().run ? CodePage::Find(*GetParam().run) : std::nullopt;
    // The run's choices go in first and the kept ones second, each with the code page as its
    // second member. With 874 for the run and 1251 kept, 874 wins; with neither, the choice stays
    // empty and the system's entry is checked.
    const StartingChoices start =
        ChoicesAtStart({std::nullopt, run}, {{}, CodePageOfKept(GetParam().kept)});
    EXPECT_EQ(Checked(CodePageItems(start.codePage)), std::vector<std::string>{GetParam().checked});
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageAtStart,
    testing::Values(
        StartCase{"NothingChosen", std::nullopt, "", "As the system uses (Windows-1252)"},
        StartCase{"Kept", std::nullopt, "1251", "Windows-1251 (Cyrillic)"},
        // The system's own, chosen by name, stays chosen when the system's changes.
        StartCase{"KeptAsTheSystemsIs", std::nullopt, "1252", "Windows-1252 (Western)"},
        StartCase{"ForTheRun", 1250, "", "Windows-1250 (Central European)"},
        StartCase{"ForTheRunOverTheKept", 874, "1251", "Windows-874 (Thai)"},
        StartCase{"KeptBadly", std::nullopt, "65001", "As the system uses (Windows-1252)"},
        StartCase{"KeptBadlyForTheRun", 1257, "cp1251", "Windows-1257 (Baltic)"}),
    [](const testing::TestParamInfo<StartCase>& start) { return std::string(start.param.name); });

// Choose answers true only for the command of an entry that Open has shown. It hands the choice to
// the callback but leaves the text code page alone.
TEST(CodePageChoice, AnEntryChosenIsKeptAndTakesEffectOnlyWhenTheWindowFollowsIt) {
    // A known starting value, so that the check after the first choice can tell that Choose did
    // not change it.
    UseTextCodePage(CodePage::Western());
    std::vector<std::string> kept;
    CodePageChoice codePage(CodePageItems, [&](const std::optional<CodePage>& choice) {
        kept.push_back(KeepingOfCodePage(choice));
    });
    codePage.Start(CodePage::Find(1250));  // for the run
    EXPECT_FALSE(codePage.Choose(0x70));   // nothing shown yet
    EXPECT_EQ(Checked(CodePageItems(codePage.Chosen())),
              std::vector<std::string>{"Windows-1250 (Central European)"});

    codePage.Open();
    EXPECT_FALSE(codePage.Choose(IDM_ABOUTBOX));
    EXPECT_FALSE(codePage.Choose(IDM_SEARCH_ALL));
    // Neither starting with a code page for the run nor a refused command reaches the callback.
    EXPECT_TRUE(kept.empty());

    EXPECT_TRUE(codePage.Choose(0x70));
    EXPECT_EQ(kept, std::vector<std::string>{"1251"});
    EXPECT_EQ(TextCodePage(), CodePage::Western());  // the exchange under way reads on as before
    EXPECT_EQ(CodePageOf(codePage.Chosen()), CodePage::Find(1251));
    // Index 3 is Windows-1251, after the system's entry, 874 and 1250.
    EXPECT_TRUE(codePage.Open()[3].checked);

    EXPECT_TRUE(codePage.Choose(IDM_CODE_PAGE_SYSTEM));
    // The system's entry is kept as an empty text, which replaces the earlier 1251 instead of
    // leaving it in force.
    EXPECT_EQ(kept, (std::vector<std::string>{"1251", ""}));
    EXPECT_EQ(CodePageOf(codePage.Chosen()), HostCodePage());
}

}  // namespace
}  // namespace fernwick
