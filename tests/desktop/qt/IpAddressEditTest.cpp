#include "desktop/qt/toolkit/IpAddressEdit.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "GuiTestSupport.h"

namespace fernwick {
namespace {

struct AddressCase {
    std::uint32_t address;
    std::array<const char*, 4> numbers;
};

TEST(IpAddressEdit, LeftmostNumberIsTheMostSignificantByte) {
    const AddressCase cases[] = {
        {0xC0A8010A, {"192", "168", "1", "10"}},
        {0x0A000001, {"10", "0", "0", "1"}},
        {0xFFFFFF00, {"255", "255", "255", "0"}},
        {0x00000000, {"0", "0", "0", "0"}},
    };
    IpAddressEdit edit;
    for (const AddressCase& c : cases) {
        edit.SetAddress(c.address);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(edit.Number(i).text(), c.numbers[i]) << std::hex << c.address;
        }
        EXPECT_EQ(edit.Address(), c.address);
    }
}

TEST(IpAddressEdit, AnEmptyNumberCountsAsZero) {
    IpAddressEdit edit;
    EXPECT_EQ(edit.Address(), 0U);
    edit.SetAddress(0xC0A8010A);
    edit.Number(2).clear();
    EXPECT_EQ(edit.Address(), 0xC0A8000AU);
}

struct TypingCase {
    const char* keys;
    std::uint32_t address;
};

TEST(IpAddressEdit, TypingMovesOnAtADotOrAThirdDigit) {
    const TypingCase cases[] = {
        {"192.168.1.10", 0xC0A8010A},  // the dot after a third digit stays put
        {"1921681.10", 0xC0A8010A},    // three digits move on by themselves
        {"2551", 0xFF010000},          // 255 is the largest number
        {"256.1", 0x19010000},         // 256 is refused at its last digit
        {"1..2", 0x01020000},          // a dot in an empty number does nothing
        {"10.0.0.1.5", 0x0A00000F},    // nor in the last number
        {"192.1\b\b\b", 0x13000000},   // Backspace crosses back into the number before
    };
    for (const TypingCase& c : cases) {
        QWidget window;
        auto* edit = new IpAddressEdit(&window);
        ASSERT_TRUE(test::ShowActive(window));
        edit->setFocus();
        test::TypeIntoFocus(c.keys);
        EXPECT_EQ(edit->Address(), c.address) << c.keys;
    }
}

}  // namespace
}  // namespace fernwick
