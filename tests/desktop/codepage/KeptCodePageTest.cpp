/*
 * Checks that a code page choice survives being turned into its stored text and back, and that a
 * text naming no offered code page reads back as no choice.
 */
#include "desktop/codepage/KeptCodePage.h"

#include <gtest/gtest.h>

namespace fernwick {
namespace {

TEST(KeptCodePage, EachChoiceComesBackAsItWasKept) {
    EXPECT_EQ(KeepingOfCodePage(CodePage::Find(1251)), "1251");
    EXPECT_EQ(KeepingOfCodePage(std::nullopt), "");
    for (const std::optional<CodePage>& choice :
         {std::optional<CodePage>(), CodePage::Find(874), CodePage::Find(1258)}) {
        EXPECT_EQ(CodePageOfKept(KeepingOfCodePage(choice)), choice);
    }
}

TEST(KeptCodePage, WhatIsNoCodePageOfTheMenuIsTheSystems) {
    // Never kept, UTF-8 and DOS code pages, edited by hand.
    for (const char* kept : {"", "65001", "850", "1259", "1251 ", "+1251", "Windows-1251", "-1"}) {
        // Only the bare number counts: 1251 with a space after it or a plus sign before it is no
        // choice either.
        EXPECT_EQ(CodePageOfKept(kept), std::nullopt) << kept;
    }
}

}  // namespace
}  // namespace fernwick
