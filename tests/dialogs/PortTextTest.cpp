#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/ConfigRules.h"
#include "dialogs/UnsignedText.h"

// The rule by which a port field's text becomes a number, and the two checks
// that follow it, run through the HTTP port's row of the exchange.
namespace fernwick {
namespace {

constexpr std::uint32_t UNTOUCHED = 1234;
const std::string NOT_A_NUMBER = "Please enter a positive integer.";
const std::string OUT_OF_RANGE = "Please enter an integer between 0 and 65535.";
const std::string TOO_LONG = "Please enter no more than 31 characters.";

struct PortText {
    const char* name;
    std::string text;
    std::uint32_t stored;  // the member afterwards
    std::optional<std::string> message;
};

void PrintTo(const PortText& c, std::ostream* os) {
    *os << c.name;
}

class PortTextRule : public ::testing::TestWithParam<PortText> {};

TEST_P(PortTextRule, ReadsAndChecksThePortField) {
    const PortText& c = GetParam();
    ConfigControls controls;
    controls.modbus_port = "502";
    controls.http_port = c.text;
    ConfigMembers members;
    members.m_nHttpPort = UNTOUCHED;

    const auto refused = ExchangeToMembers(controls, members);

    EXPECT_EQ(members.m_nHttpPort, c.stored);
    if (c.message) {
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->field, ConfigField::HttpPort);
        EXPECT_EQ(refused->message, *c.message);
    } else {
        EXPECT_EQ(refused, std::nullopt);
    }
}

const std::string BLANKS_29(29, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, PortTextRule,
    ::testing::Values(
        PortText{"Plain", "80", 80, std::nullopt},
        PortText{"LeadingSpace", " 80", 80, std::nullopt},
        PortText{"LeadingTab", "\t80", 80, std::nullopt}, PortText{"Plus", "+80", 80, std::nullopt},
        PortText{"TrailingBlanks", "80 \t", 80, std::nullopt},
        PortText{"BlanksPlusBlanks", " \t+80\t ", 80, std::nullopt},
        PortText{"Zero", "0", 0, std::nullopt}, PortText{"ZeroZero", "00", 0, std::nullopt},
        PortText{"LeadingZeros", "0080", 80, std::nullopt},
        PortText{"Highest", "65535", 65535, std::nullopt},
        // A zero counts only when the text, past its blanks, begins with "0".
        PortText{"PlusZero", "+0", UNTOUCHED, NOT_A_NUMBER},
        PortText{"Empty", "", UNTOUCHED, NOT_A_NUMBER},
        PortText{"OnlyBlanks", "   ", UNTOUCHED, NOT_A_NUMBER},
        PortText{"OnlyPlus", "+", UNTOUCHED, NOT_A_NUMBER},
        PortText{"Minus", "-1", UNTOUCHED, NOT_A_NUMBER},
        PortText{"BlankMinus", " -1", UNTOUCHED, NOT_A_NUMBER},
        PortText{"MinusZero", "-0", UNTOUCHED, NOT_A_NUMBER},
        PortText{"TwoSigns", "+-1", UNTOUCHED, NOT_A_NUMBER},
        PortText{"TrailingLetter", "80x", UNTOUCHED, NOT_A_NUMBER},
        PortText{"Hexadecimal", "0x50", UNTOUCHED, NOT_A_NUMBER},
        PortText{"InnerBlank", "8 0", UNTOUCHED, NOT_A_NUMBER},
        PortText{"NewlineIsNoBlank", "\n80", UNTOUCHED, NOT_A_NUMBER},
        PortText{"BlankAfterPlus", "+ 80", UNTOUCHED, NOT_A_NUMBER},
        // A number that was read is stored before its range is checked.
        PortText{"JustAbove", "65536", 65536, OUT_OF_RANGE},
        PortText{"Largest32Bit", "4294967295", 4294967295, OUT_OF_RANGE},
        PortText{"Beyond32Bit", "4294967296", 4294967295, OUT_OF_RANGE},
        PortText{"ElevenDigits", "12345678901", 4294967295, OUT_OF_RANGE},
        PortText{"ThirtyOneDigits", std::string(31, '9'), 4294967295, OUT_OF_RANGE},
        // The field holds 31 characters, what the toolkit reads of it: a
        // longer text, which it would read cut short, is refused unread.
        PortText{"ThirtyOneCharacters", BLANKS_29 + "80", 80, std::nullopt},
        PortText{"LetterAt31", "80" + BLANKS_29.substr(1) + "x", UNTOUCHED, NOT_A_NUMBER},
        PortText{"FortyDigits", std::string(40, '9'), UNTOUCHED, TOO_LONG},
        PortText{"DigitBeyond31", BLANKS_29 + " 80", UNTOUCHED, TOO_LONG},
        PortText{"LetterBeyond31", "80" + BLANKS_29 + "x", UNTOUCHED, TOO_LONG},
        PortText{"ZerosThenDigitBeyond31", std::string(31, '0') + "5", UNTOUCHED, TOO_LONG}),
    [](const ::testing::TestParamInfo<PortText>& c) { return std::string(c.param.name); });

// The toolkit's own reading examines the first 31 characters alone.
TEST(ParseUnsignedText, ExaminesTheFirst31CharactersOnly) {
    EXPECT_EQ(ParseUnsignedText(BLANKS_29 + " 80"), 8U);
    EXPECT_EQ(ParseUnsignedText("80" + BLANKS_29 + "x"), 80U);
    EXPECT_EQ(ParseUnsignedText(std::string(31, '0') + "5"), 0U);
    EXPECT_EQ(ParseUnsignedText(std::string(31, ' ') + "80"), std::nullopt);
}

}  // namespace
}  // namespace fernwick
