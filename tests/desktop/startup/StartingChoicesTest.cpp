#include "desktop/startup/StartingChoices.h"

#include <gtest/gtest.h>

namespace fernwick {
namespace {

TEST(StartingChoices, EachChoiceOfTheCommandLineStandsInForItsKeptOneAlone) {
    const StartingChoices kept{{{"lan0"}, false}, CodePage::Find(1251)};
    const InterfaceChoice all{{}, true};
    const auto thai = CodePage::Find(874);
    EXPECT_EQ(ChoicesAtStart({}, kept), kept);
    EXPECT_EQ(ChoicesAtStart({all, std::nullopt}, kept), (StartingChoices{all, kept.codePage}));
    EXPECT_EQ(ChoicesAtStart({std::nullopt, thai}, kept), (StartingChoices{kept.searchOn, thai}));
    // A run that chooses the routing chooses it over a kept interface.
    EXPECT_EQ(ChoicesAtStart({InterfaceChoice{}, thai}, kept), (StartingChoices{{}, thai}));
    EXPECT_EQ(ChoicesAtStart({}, {}), StartingChoices{});
}

}  // namespace
}  // namespace fernwick
