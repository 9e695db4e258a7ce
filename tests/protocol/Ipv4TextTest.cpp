#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/Ipv4Text.h"

namespace fernwick {
namespace {

struct DottedText {
    std::string text;
    Ipv4Syntax syntax;
    std::optional<std::uint32_t> address;
};

void PrintTo(const DottedText& c, std::ostream* os) {
    *os << '"' << c.text << (c.syntax == Ipv4Syntax::Strict ? "\" strict" : "\" lenient");
}

class Ipv4Parse : public ::testing::TestWithParam<DottedText> {};

TEST_P(Ipv4Parse, ReadsFourNumbersLeftmostMostSignificant) {
    EXPECT_EQ(ParseIpv4(GetParam().text, GetParam().syntax), GetParam().address);
}

constexpr auto STRICT = Ipv4Syntax::Strict;
constexpr auto LENIENT = Ipv4Syntax::EmptyNumbersAsZero;

INSTANTIATE_TEST_SUITE_P(
    Cases, Ipv4Parse,
    ::testing::Values(
        DottedText{"192.168.1.10", STRICT, 0xC0A8010A}, DottedText{"0.0.0.0", STRICT, 0},
        DottedText{"255.255.255.255", STRICT, 0xFFFFFFFF},
        DottedText{"256.1.1.1", STRICT, std::nullopt},
        DottedText{"1000.1.1.1", STRICT, std::nullopt}, DottedText{"1.2.3", STRICT, std::nullopt},
        DottedText{"1.2.3.4.5", STRICT, std::nullopt}, DottedText{"1.2.3.4.", STRICT, std::nullopt},
        DottedText{"1..3.4", STRICT, std::nullopt}, DottedText{"010.1.1.1", STRICT, std::nullopt},
        DottedText{" 1.2.3.4", STRICT, std::nullopt}, DottedText{"1.2.3.4 ", STRICT, std::nullopt},
        DottedText{"+1.2.3.4", STRICT, std::nullopt}, DottedText{"1.2.3.-4", STRICT, std::nullopt},
        DottedText{"1.2.3.0x4", STRICT, std::nullopt}, DottedText{"", STRICT, std::nullopt},
        DottedText{"192.168..10", LENIENT, 0xC0A8000A}, DottedText{"...", LENIENT, 0},
        DottedText{" 10.  0.  0.  1", LENIENT, 0x0A000001},
        DottedText{"010.001.000.255", LENIENT, 0x0A0100FF},
        DottedText{"256...", LENIENT, std::nullopt}, DottedText{"1.2.3", LENIENT, std::nullopt},
        DottedText{"1.2.3.4.", LENIENT, std::nullopt},
        DottedText{"1 2...", LENIENT, std::nullopt}));

TEST(Ipv4Format, WritesTheMostSignificantByteFirst) {
    EXPECT_EQ(FormatIpv4(0xC0A8010A), "192.168.1.10");
    EXPECT_EQ(FormatIpv4(0), "0.0.0.0");
    EXPECT_EQ(FormatIpv4(0xFFFFFF00), "255.255.255.0");
}

}  // namespace
}  // namespace fernwick
