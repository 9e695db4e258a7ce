/*
 * Runs ParseLocatorOptions over a table of argument lists and compares each result with either the
 * chosen options or the complete refusal text. Each row becomes a named test of its own. Refusals
 * are compared word for word, usage included, so a change of wording in the parser has to be
 * matched here.
 */
#include "desktop/startup/LocatorOptions.h"

#include <gtest/gtest.h>

#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

struct OptionsCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    std::vector<std::string> arguments;
    // Options when the arguments are accepted, the message when they are refused. Variants holding
    // different alternatives are unequal, so a refusal cannot pass for a result.
    std::variant<LocatorOptions, std::string> parsed;
};

// A refusal is one sentence, a line break and the usage; the rows write the sentence and append
// this.
const std::string USAGE = std::string("\n") + LOCATOR_USAGE;
const std::string CODE_PAGE_REFUSAL =
    "--code-page takes 874 or 1250 to 1258, the single-byte Windows code pages.";

class LocatorOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(LocatorOptionsTest, ChoosesForOneRunOrSaysWhatIsWrong) {
    EXPECT_EQ(ParseLocatorOptions(GetParam().arguments), GetParam().parsed);
}

// An option whose value is missing, empty or really the next option gets the same refusal. In the
// last row the escape byte 0x1B must come back as the four visible characters \x1b.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocatorOptionsTest,
    testing::Values(
        OptionsCase{"None", {}, LocatorOptions{}},
        OptionsCase{"OneInterface",
                    {"--interface", "lan0"},
                    LocatorOptions{InterfaceChoice{{"lan0"}, false}, {}}},
        OptionsCase{"TwoInterfacesBothWays",
                    {"--interface=lan0", "--interface", "Wi-Fi 2"},
                    LocatorOptions{InterfaceChoice{{"lan0", "Wi-Fi 2"}, false}, {}}},
        OptionsCase{"All", {"--all-interfaces"}, LocatorOptions{InterfaceChoice{{}, true}, {}}},
        OptionsCase{
            "NoName", {"--interface"}, "--interface needs the name of an interface." + USAGE},
        OptionsCase{
            "EmptyName", {"--interface="}, "--interface needs the name of an interface." + USAGE},
        OptionsCase{"NameIsTheNextOption",
                    {"--interface", "--all-interfaces"},
                    "--interface needs the name of an interface." + USAGE},
        OptionsCase{"CodePageIsTheNextOption",
                    {"--code-page", "--interface", "lan0"},
                    CODE_PAGE_REFUSAL + USAGE},
        OptionsCase{"Both",
                    {"--all-interfaces", "--interface", "lan0"},
                    "--interface and --all-interfaces exclude each other." + USAGE},
        OptionsCase{
            "CodePage", {"--code-page", "1251"}, LocatorOptions{{}, *ParseCodePage("1251")}},
        OptionsCase{"CodePageAfterAnEqualsSign",
                    {"--interface", "lan0", "--code-page=874"},
                    LocatorOptions{InterfaceChoice{{"lan0"}, false}, *ParseCodePage("874")}},
        OptionsCase{"NoCodePage", {"--code-page"}, CODE_PAGE_REFUSAL + USAGE},
        OptionsCase{"EmptyCodePage", {"--code-page="}, CODE_PAGE_REFUSAL + USAGE},
        OptionsCase{"NotASingleByteCodePage", {"--code-page", "65001"}, CODE_PAGE_REFUSAL + USAGE},
        OptionsCase{"CodePageTwice",
                    {"--code-page", "1251", "--code-page", "1250"},
                    "--code-page is given twice." + USAGE},
        OptionsCase{"QtsOwn", {"-platform", "xcb"}, "Unknown argument: -platform." + USAGE},
        OptionsCase{"Unknown", {"--code\x1b"}, "Unknown argument: --code\\x1b." + USAGE}),
    [](const testing::TestParamInfo<OptionsCase>& shown) { return std::string(shown.param.name); });

}  // namespace
}  // namespace fernwick
