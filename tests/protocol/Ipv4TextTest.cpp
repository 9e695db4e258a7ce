/*
 * Checks the conversion between dotted IPv4 text and a 32-bit number whose top byte is the
 * leftmost octet. Parsing runs over a table of accepted and refused texts, formatting over a few
 * fixed values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/Ipv4Text.h"

namespace fernwick {
namespace {

// An address of nullopt means that ParseIpv4 must refuse the text.
struct DottedText {
    std::string text;
    std::optional<std::uint32_t> address;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show the parameter;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const DottedText& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class Ipv4Parse : public ::testing::TestWithParam<DottedText> {};

TEST_P(Ipv4Parse, ReadsFourNumbersLeftmostMostSignificant) {
    EXPECT_EQ(ParseIpv4(GetParam().text), GetParam().address);
}

// Refused are numbers above 255, too few or too many parts, blanks and signs. "010" is refused
// too, as a leading zero is read as octal by some parsers and as decimal by others.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ipv4Parse,
    ::testing::Values(DottedText{"192.168.1.10", 0xC0A8010A}, DottedText{"0.0.0.0", 0},
                      DottedText{"255.255.255.255", 0xFFFFFFFF},
                      DottedText{"256.1.1.1", std::nullopt}, DottedText{"1000.1.1.1", std::nullopt},
                      DottedText{"1.2.3", std::nullopt}, DottedText{"1.2.3.4.5", std::nullopt},
                      DottedText{"1.2.3.4.", std::nullopt}, DottedText{"1..3.4", std::nullopt},
                      DottedText{"010.1.1.1", std::nullopt}, DottedText{" 1.2.3.4", std::nullopt},
                      DottedText{"1.2.3.4 ", std::nullopt}, DottedText{"+1.2.3.4", std::nullopt},
                      DottedText{"1.2.3.-4", std::nullopt}, DottedText{"1.2.3.0x4", std::nullopt},
                      DottedText{"", std::nullopt}));

TEST(Ipv4Format, WritesTheMostSignificantByteFirst) {
    EXPECT_EQ(FormatIpv4(0xC0A8010A), "192.168.1.10");
    EXPECT_EQ(FormatIpv4(0), "0.0.0.0");
    EXPECT_EQ(FormatIpv4(0xFFFFFF00), "255.255.255.0");
}

}  // namespace
}  // namespace fernwick
