/*
 * Checks that MAC addresses are written in one fixed form and read in several, with nullopt for
 * the rest.
 */
#include "protocol/MacText.h"

#include <gtest/gtest.h>

namespace fernwick {
namespace {

constexpr MacAddress MAC{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

TEST(MacText, IsWrittenAsSixUpperCasePairsJoinedByColons) {
    EXPECT_EQ(FormatMac(MAC), "00:1A:2B:3C:4D:5E");
    // Small values keep their leading zero: 9 becomes "09".
    EXPECT_EQ(FormatMac({0xFF, 0xFF, 0, 0, 0, 9}), "FF:FF:00:00:00:09");
}

TEST(MacText, IsReadAsSixHexPairsJoinedByColonsOrHyphensInEitherCase) {
    for (const char* text : {"00:1A:2B:3C:4D:5E", "00-1a-2b-3c-4d-5e", "00:1a-2B:3c-4D:5e"}) {
        EXPECT_EQ(ParseMac(text), MAC) << text;
    }
    EXPECT_EQ(ParseMac("FF:ff:00:00:00:09"), (MacAddress{0xFF, 0xFF, 0, 0, 0, 9}));
    // Several of these have the 17 characters of a valid text, such as "0:1A:2B:3C:4D:5E0", so
    // length alone cannot decide; the separators must stand in their places.
    for (const char* text :
         {"", "00:1A:2B:3C:4D", "00:1A:2B:3C:4D:5E:", "00:1A:2B:3C:4D:5", "0:1A:2B:3C:4D:5E0",
          "001A2B3C4D5E", "00.1A.2B.3C.4D.5E", "00:1A:2B:3C:4D:5G", " 00:1A:2B:3C:4D:5E",
          "00:1A:2B:3C:4D:5E ", "+0:1A:2B:3C:4D:5E", "00::1A:2B:3C:4D:5"}) {
        EXPECT_EQ(ParseMac(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace fernwick
