/*
 * Runs CodePageOfArguments over a table of argument lists and checks that each yields either a
 * code page of the expected number or one fixed refusal text.
 */
#include "desktop/startup/DesktopArguments.h"

#include <gtest/gtest.h>

#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

TEST(DesktopArguments, ChooseTheCodePageOrTheHostsAndRefuseAnythingElse) {
    // Compared whole, so each refused list must give this same sentence, whatever was wrong with
    // it.
    const std::string REFUSAL =
        "fernwick-locator takes no argument but --code-page N, with N 874 or 1250 to 1258, the "
        "single-byte Windows code pages.";
    const struct {
        std::vector<std::string> arguments;
        unsigned codePage;  // 0: refused
    } cases[] = {
        {{}, 1252},  // the host's, Western on the systems tests run on
        {{"--code-page", "1251"}, 1251},
        {{"--code-page=874"}, 874},
        {{"--code-page", "65001"}, 0},
        {{"--code-page"}, 0},
        {{"--code-page="}, 0},
        {{"--code-page", "1251", "--code-page", "1250"}, 0},
        {{"--code-pages=1251"}, 0},
        {{"-platform", "xcb"}, 0},
        {{"1251"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const auto chosen = CodePageOfArguments(c.arguments);
        if (c.codePage == 0) {
            // std::get throws when the result holds the other alternative, so a list accepted by
            // mistake fails here too.
            EXPECT_EQ(std::get<std::string>(chosen), REFUSAL);
        } else {
            EXPECT_EQ(std::get<CodePage>(chosen).Number(), c.codePage);
        }
    }
}

}  // namespace
}  // namespace fernwick
