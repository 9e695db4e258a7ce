/*
 * Runs ParseLocatorOptions over a table of command lines, each with the whole result expected:
 * either the options for the run or the message that tells the user what is wrong. Googletest
 * makes one test out of each row. Two further tests check that an interface choice survives being
 * kept and read back.
 */
#include "desktop/searchon/LocatorOptions.h"

#include <gtest/gtest.h>

#include "desktop/searchon/KeptChoice.h"

namespace fernwick {
namespace {

struct OptionsCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> arguments;
    std::variant<LocatorOptions, std::string> parsed;
};

const std::string USAGE = std::string("\n") + LOCATOR_USAGE;

class LocatorOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(LocatorOptionsTest, ChoosesForOneRunOrSaysWhatIsWrong) {
    EXPECT_EQ(ParseLocatorOptions(GetParam().arguments), GetParam().parsed);
}

// Repeated --interface arguments add up in the order given, in either spelling. The escape
// character in the last row has to come back as the four visible characters \x1b, so that the
// message does not carry the raw control code.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocatorOptionsTest,
    testing::Values(
        OptionsCase{"None", {}, LocatorOptions{}},
        OptionsCase{"OneInterface",
                    {"--interface", "lan0"},
                    LocatorOptions{InterfaceChoice{{"lan0"}, false}}},
        OptionsCase{"TwoInterfacesBothWays",
                    {"--interface=lan0", "--interface", "Wi-Fi 2"},
                    LocatorOptions{InterfaceChoice{{"lan0", "Wi-Fi 2"}, false}}},
        OptionsCase{"All", {"--all-interfaces"}, LocatorOptions{InterfaceChoice{{}, true}}},
        OptionsCase{
            "NoName", {"--interface"}, "--interface needs the name of an interface." + USAGE},
        OptionsCase{
            "EmptyName", {"--interface="}, "--interface needs the name of an interface." + USAGE},
        OptionsCase{"Both",
                    {"--all-interfaces", "--interface", "lan0"},
                    "--interface and --all-interfaces exclude each other." + USAGE},
        OptionsCase{"Unknown", {"--code\x1b"}, "Unknown argument: --code\\x1b." + USAGE}),
    [](const testing::TestParamInfo<OptionsCase>& shown) { return std::string(shown.param.name); });

TEST(KeptChoice, TheMenusChoicesComeBackAsTheyWereKept) {
    for (const InterfaceChoice& choice :
         {InterfaceChoice{}, InterfaceChoice{{}, true}, InterfaceChoice{{"Wi-Fi 2"}, false}}) {
        EXPECT_EQ(ChoiceOfKept(KeepingOf(choice)), choice);
    }
}

TEST(KeptChoice, WhatWasNeverKeptOrIsNotUnderstoodIsTheRouting) {
    for (const KeptChoice& kept :
         {KeptChoice{}, KeptChoice{"interface", ""}, KeptChoice{"bridge", "br0"}}) {
        EXPECT_EQ(ChoiceOfKept(kept), InterfaceChoice{}) << kept.kind;
    }
}

}  // namespace
}  // namespace fernwick
