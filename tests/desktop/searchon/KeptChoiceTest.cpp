/*
 * Checks KeepingOf and ChoiceOfKept as a pair: a choice turned into its kept form and back stays
 * equal, and a kept form that is blank, incomplete or unknown gives the default InterfaceChoice.
 */
#include "desktop/searchon/KeptChoice.h"

#include <gtest/gtest.h>

namespace fernwick {
namespace {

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
