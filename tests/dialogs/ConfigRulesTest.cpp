#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/ConfigRules.h"
#include "protocol/Ipv4Text.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// Compared in full with the message of a refusal, so a change of wording in the rules has to be
// made here as well.
const std::string NOT_A_NUMBER = "Please enter a positive integer.";
const std::string OUT_OF_RANGE = "Please enter an integer between 0 and 65535.";

// A device's search answer with every byte set, so that any byte the dialog
// must not touch shows when it changes.
DeviceEntry FoundDevice() {
    DeviceEntry entry;
    entry.m_strAddress = "10.77.1.1";
    auto& bytes = entry.m_record.bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Runs through the letters A to Z and so never writes 0, which would look like the end of
        // a text. The named fields are set afterwards, over this pattern.
        bytes[i] = static_cast<std::uint8_t>(0x41 + i % 26);
    }
    DeviceRecord& record = entry.m_record;
    record.set_ip_address(0xC0A8010A);
    record.set_subnet_mask(0xFFFFFF00);
    record.set_gateway(0xC0A80101);
    record.set_dns(0x08080808);
    record.set_http_port(80);
    record.set_modbus_port(502);
    // Bit 0 is DHCP and bit 1 NetBIOS; bits 2 and 15 are set as well, so that a write which drops
    // foreign flags is noticed.
    record.set_flags(0x8005);
    record.set_netbios_name("FW200");
    record.set_domain_name("PLANT");
    record.set_location("Hall A");
    record.set_user_name("admin");
    return entry;
}

// Carries one device entry through opening and confirming. Confirm may be called repeatedly, as a
// user presses OK again after a refusal; the controls keep their texts in between.
class ConfigDialog : public ::testing::Test {
  protected:
    // Opens the dialog on `entry`: what the controls show afterwards.
    void Open() {
        members = MembersFromRecord(entry.m_record);
        controls = ExchangeToControls(members);
    }
    // OK: the refusal, or nothing after the members went into the entry.
    std::optional<ValidationFailure> Confirm() {
        // Members can change even when this refuses, because the rows before the refused one have
        // already been taken over. The entry is written only after all rows passed, so a refusal
        // leaves the device's data as it was.
        auto refused = ExchangeToMembers(controls, members);
        if (!refused) {
            WriteIntoEntry(members, entry);
        }
        return refused;
    }

    DeviceEntry entry = FoundDevice();
    // Copied from entry, which therefore has to be declared before it.
    const DeviceEntry original = entry;
    ConfigMembers members;
    ConfigControls controls;
};

TEST_F(ConfigDialog, OpensWithTheDevicesValuesButNoUserNameOrPassword) {
    // A password the entry already holds must not appear in the dialog either.
    entry.m_strPassword = "secret";
    Open();
    // The user name and password are left at their empty defaults and the whole structure is
    // compared, so a control filled by mistake fails the test.
    ConfigControls expected;
    expected.ip_address = 0xC0A8010A;
    expected.subnet_mask = 0xFFFFFF00;
    expected.gateway = 0xC0A80101;
    expected.dns = 0x08080808;
    expected.location = "Hall A";
    expected.use_dhcp = true;  // flags 0x8005: bit 0 set, bit 1 clear
    expected.use_netbios = false;
    expected.http_port = "80";
    expected.modbus_port = "502";
    expected.netbios_name = "FW200";
    expected.domain_name = "PLANT";
    EXPECT_EQ(controls, expected);
}

TEST_F(ConfigDialog, PortsShowInDecimalWithoutLeadingZeros) {
    entry.m_record.set_http_port(0);
    entry.m_record.set_modbus_port(65535);
    Open();
    EXPECT_EQ(controls.http_port, "0");
    EXPECT_EQ(controls.modbus_port, "65535");
}

TEST_F(ConfigDialog, OkWithoutEditsChangesOnlyTheUserName) {
    Open();
    ASSERT_EQ(Confirm(), std::nullopt);
    DeviceEntry expected = original;
    // Only the first byte becomes NUL. The "dmin" behind it stays in the record, and the
    // comparison of the whole entry depends on that.
    expected.m_record.bytes()[rec::user_name.offset] = 0;  // "admin" became ""
    EXPECT_EQ(entry, expected);
}

TEST_F(ConfigDialog, FlagBitsChangeAloneAndTheOthersStay) {
    Open();
    controls.use_dhcp = false;
    controls.use_netbios = true;
    ASSERT_EQ(Confirm(), std::nullopt);
    // From 0x8005, bit 0 is cleared and bit 1 set, giving 0x8006; bits 2 and 15 come through
    // unchanged.
    EXPECT_EQ(entry.m_record.flags(), 0x8006);
}

TEST_F(ConfigDialog, WritesAddressesAndPortsInTheRecordsByteOrder) {
    Open();
    // The parsed number has the first part of the address on top, 0xC0A8010A, while the record
    // holds the lowest byte first: 0A 01 A8 C0.
    controls.ip_address = *ParseIpv4("192.168.1.10");
    controls.subnet_mask = *ParseIpv4("255.255.255.0");
    controls.gateway = 0x0A000001;  // 10.0.0.1, typed as 10..0.1: an empty number is 0
    controls.dns = 0;
    controls.use_dhcp = true;  // a DHCP device gets its addresses all the same
    controls.modbus_port = "0";
    controls.http_port = "65535";
    ASSERT_EQ(Confirm(), std::nullopt);
    const auto& bytes = entry.m_record.bytes();
    // Takes the bytes from the first address up to the flags: four addresses of 4 bytes and two
    // ports of 2, 20 in all. A field that moved would change the length or the order.
    const std::vector<std::uint8_t> written(bytes.begin() + rec::ip_address.offset,
                                            bytes.begin() + rec::flags.offset);
    EXPECT_EQ(written, (std::vector<std::uint8_t>{
                           0x0A, 0x01, 0xA8, 0xC0,  // ip_address, bytes 18..21
                           0x00, 0xFF, 0xFF, 0xFF,  // subnet_mask
                           0x01, 0x00, 0x00, 0x0A,  // gateway 10.0.0.1
                           0x00, 0x00, 0x00, 0x00,  // dns
                           0xFF, 0xFF,              // http_port 65535
                           0x00, 0x00,              // modbus_port 0
                       }));
}

TEST_F(ConfigDialog, ShorterTextKeepsTheOldBytesBehindItsNul) {
    entry.m_record.set_location("Hall A");
    // "Hall A" fills bytes 0 to 5 and its NUL is byte 6, so byte 7 is the first one behind the
    // text.
    entry.m_record.bytes()[rec::location.offset + 7] = 'B';  // "Hall A", NUL, "B..."
    Open();
    controls.location = "Hall";
    ASSERT_EQ(Confirm(), std::nullopt);
    const auto* field = entry.m_record.bytes().data() + rec::location.offset;
    // "Hall" and its NUL overwrite bytes 0 to 4 only; the old 'A', NUL and 'B' remain in 5 to 7.
    // The length 8 is given because the expected text contains NULs.
    EXPECT_EQ(std::string(field, field + 8), std::string("Hall\0A\0B", 8));
}

TEST_F(ConfigDialog, EmptyUserNameAndPasswordAreAccepted) {
    entry.m_strPassword = "old";
    Open();
    ASSERT_EQ(Confirm(), std::nullopt);
    // An empty text is stored as a NUL at the start of the field, replacing the device's "admin".
    EXPECT_EQ(entry.m_record.bytes()[rec::user_name.offset], 0);
    // An empty password replaces the earlier one and does not mean "keep it".
    EXPECT_EQ(entry.m_strPassword, "");
}

TEST_F(ConfigDialog, UserNameAndPasswordGoToTheirPlaces) {
    Open();
    controls.user_name = "operator";
    controls.password = "s\xE9same";
    ASSERT_EQ(Confirm(), std::nullopt);
    EXPECT_EQ(entry.m_record.user_name(), "operator");
    EXPECT_EQ(entry.m_strPassword, "s\xE9same");
    EXPECT_EQ(entry.m_strAddress, original.m_strAddress);
    const auto& bytes = entry.m_record.bytes();
    // No byte of the test record is 0xE9, so a single hit would mean that the password had been
    // written into the record.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0xE9), 0);  // the password is no field
}

TEST_F(ConfigDialog, EmptiedHttpPortIsRefusedNamingTheHttpPort) {
    Open();
    controls.http_port = "";
    controls.password = "typed";
    EXPECT_EQ(Confirm(), (ValidationFailure{ConfigField::HttpPort, NOT_A_NUMBER}));
    // The password row comes after the HTTP port, and the exchange stops at the first refusal, so
    // the typed text never reaches the members.
    EXPECT_EQ(members.m_strPassword, "");  // the row after it was not read
}

TEST_F(ConfigDialog, BothPortsWrongAreReportedOneAtATimeModbusFirst) {
    Open();
    // One above the largest port. The HTTP port is wrong as well, but its message comes only once
    // this one is corrected.
    controls.modbus_port = "65536";
    controls.http_port = "";
    EXPECT_EQ(Confirm(), (ValidationFailure{ConfigField::ModbusPort, OUT_OF_RANGE}));
    controls.modbus_port = "502";
    EXPECT_EQ(Confirm(), (ValidationFailure{ConfigField::HttpPort, NOT_A_NUMBER}));
    controls.http_port = "8080";
    EXPECT_EQ(Confirm(), std::nullopt);
    EXPECT_EQ(entry.m_record.http_port(), 8080);
}

TEST_F(ConfigDialog, TheFirstRefusedRowLeavesTheLaterRowsAlone) {
    Open();
    // One character over the limit of 15. The location below is too long too, at 40 against 39,
    // but its row is not reached.
    controls.netbios_name = std::string(16, 'N');
    controls.use_dhcp = false;
    controls.location = std::string(40, 'L');
    EXPECT_EQ(Confirm(), (ValidationFailure{ConfigField::NetBiosName,
                                            "Please enter no more than 15 characters."}));
    // Still the values from Open: the cleared DHCP box and the long location were not taken over.
    EXPECT_TRUE(members.m_bUseDhcp);
    EXPECT_EQ(members.m_strLocation, "Hall A");
}

struct Limit {
    ConfigField field;
    // A pointer to member lets one test body write to whichever text control the case names.
    std::string ConfigControls::*text;
    std::size_t limit;
};

// GoogleTest finds this by its name and argument type and prints the field's name instead of the
// raw bytes of the case.
void PrintTo(const Limit& c, std::ostream* os) {
    *os << ControlName(c.field);
}

class TextLimit : public ::testing::TestWithParam<Limit> {};

TEST_P(TextLimit, TakesTheLimitAndRefusesOneMore) {
    const Limit& c = GetParam();
    // The limit for typing and the one checked on OK have to be the same number, or the user could
    // type a text that is then refused.
    EXPECT_EQ(TypingLimit(c.field), c.limit);
    ConfigControls controls;
    // Empty port texts are refused as well, so both get a valid number to keep that refusal from
    // getting in the way of the one under test.
    controls.modbus_port = controls.http_port = "1";
    ConfigMembers members;

    // 0xC4 is one byte in Windows-1252 but two in UTF-8. A limit counted in UTF-8 would refuse 15
    // of these letters, which the second half of the test requires to pass.
    controls.*c.text = std::string(c.limit + 1, '\xC4');  // counted in Windows-1252 bytes
    EXPECT_EQ(ExchangeToMembers(controls, members),
              (ValidationFailure{c.field, "Please enter no more than " + std::to_string(c.limit) +
                                              " characters."}));

    controls.*c.text = std::string(c.limit, '\xC4');
    EXPECT_EQ(ExchangeToMembers(controls, members), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TextLimit,
    ::testing::Values(Limit{ConfigField::NetBiosName, &ConfigControls::netbios_name, 15},
                      Limit{ConfigField::UserName, &ConfigControls::user_name, 32},
                      Limit{ConfigField::Location, &ConfigControls::location, 39},
                      Limit{ConfigField::DomainName, &ConfigControls::domain_name, 15},
                      Limit{ConfigField::Password, &ConfigControls::password, 32}),
    [](const ::testing::TestParamInfo<Limit>& c) {
        // Becomes the end of the test's name, so a failure shows which field it concerns.
        return std::string(ControlName(c.param.field));
    });

TEST(TypingLimit, TheFiveTextFieldsAndThePortsHaveOne) {
    for (const ConfigField field :
         {ConfigField::SubnetMask, ConfigField::IpAddress, ConfigField::Gateway, ConfigField::Dns,
          ConfigField::UseDhcp, ConfigField::UseNetBios}) {
        EXPECT_EQ(TypingLimit(field), std::nullopt) << ControlName(field);
    }
    // Far more than the five digits a port needs: the limit is what the number field can be read
    // with, and the range is checked separately.
    EXPECT_EQ(TypingLimit(ConfigField::ModbusPort), 31U);
    EXPECT_EQ(TypingLimit(ConfigField::HttpPort), 31U);
}

// What the toolkit reads of a number field is all a port text may hold: a
// longer one would be read cut short, as another number.
TEST_F(ConfigDialog, APortTextLongerThanTheFieldHoldsIsRefusedBeforeItIsRead) {
    Open();
    // 29 zeros and "80" make 31 characters, exactly the limit, and must still be read as 80.
    controls.http_port = std::string(29, '0') + "80";
    ASSERT_EQ(Confirm(), std::nullopt);
    EXPECT_EQ(entry.m_record.http_port(), 80);
    const std::string TOO_LONG = "Please enter no more than 31 characters.";
    // Cut after 31 characters, the first text would read as 0 and the second, "80" followed by 29
    // blanks, as 80. Both would pass as valid ports, so the length has to be checked before the
    // number.
    for (const std::string& text :
         {std::string(31, '0') + "80", "80" + std::string(29, ' ') + "junk"}) {
        controls.modbus_port = text;
        EXPECT_EQ(Confirm(), (ValidationFailure{ConfigField::ModbusPort, TOO_LONG})) << text;
        // 502 is the value from Open.
        EXPECT_EQ(members.m_nModbusPort, 502U);  // not stored
    }
}

// As the upper-case edits of the NetBios and domain names convert the text
// the dialog puts in, a device's lower-case names open upper-cased, and OK
// writes them so.
TEST_F(ConfigDialog, TheUpperCaseFieldsShowTheDevicesNamesInCapitals) {
    entry.m_record.set_netbios_name("fw-\xE4\xFF\xDF\xB5");  // ä ÿ ß µ
    entry.m_record.set_domain_name("plant.lan");
    entry.m_record.set_location("hall a");
    Open();
    // 0xE4 becomes 0xC4, but 0xFF becomes 0x9F: the capital of that letter is not 0x20 below it,
    // where 0xDF, another letter, stands. Plain subtraction would be wrong here.
    EXPECT_EQ(controls.netbios_name, "FW-\xC4\x9F\xDF\xB5");  // ß and µ have no capital
    EXPECT_EQ(controls.domain_name, "PLANT.LAN");
    EXPECT_EQ(controls.location, "hall a");
    // Nothing was edited, yet OK changes the record, because the names are written back as the
    // controls show them.
    ASSERT_EQ(Confirm(), std::nullopt);
    EXPECT_EQ(entry.m_record.netbios_name(), "FW-\xC4\x9F\xDF\xB5");
    EXPECT_EQ(entry.m_record.domain_name(), "PLANT.LAN");
}

TEST(AsEntered, UpperCasesOnlyInTheUpperCaseFields) {
    // Covers the fields up to Password, so that enumerator has to stay the last one for new fields
    // to be included.
    for (int i = 0; i <= static_cast<int>(ConfigField::Password); ++i) {
        const auto field = static_cast<ConfigField>(i);
        const bool upper = field == ConfigField::NetBiosName || field == ConfigField::DomainName;
        EXPECT_EQ(IsUpperCase(field), upper) << ControlName(field);
        EXPECT_EQ(AsEntered(field, "ab\xE9"), upper ? "AB\xC9" : "ab\xE9") << ControlName(field);
    }
}

// The capitals are those of the code page in use: the same bytes are other
// letters in another.
TEST(AsEntered, UpperCasesByTheCodePageInUse) {
    const struct {
        unsigned codePage;
        std::string typed;
        std::string entered;
    } cases[] = {
        {1251, "\xF8\xEB\xFE\xE7-\xB8", "\xD8\xCB\xDE\xC7-\xA8"},  // шлюз-ё
        {1252, "\xF8\xEB\xFE\xE7-\xB8", "\xD8\xCB\xDE\xC7-\xB8"},  // øëþç-¸
        {1250, "\xB3\xF3\x64\x9F", "\xA3\xD3\x44\x8F"},            // łódź
        {1253, "\xF3\xF2", "\xD3\xD3"},                            // σς
    };
    for (const auto& c : cases) {
        UseTextCodePage(*CodePage::Find(c.codePage));
        EXPECT_EQ(AsEntered(ConfigField::NetBiosName, c.typed), c.entered) << c.codePage;
        EXPECT_EQ(AsEntered(ConfigField::Location, c.typed), c.typed) << c.codePage;
    }
    UseTextCodePage(CodePage::Western());
}

// A text the device filled to its field's whole width has no NUL: it opens
// longer than the limit and OK refuses it until the user shortens it.
struct FullWidth {
    Field record_field;
    ConfigField field;
    std::string ConfigControls::*text;
};

void PrintTo(const FullWidth& c, std::ostream* os) {
    *os << ControlName(c.field);
}

// TEST_P needs a parameter as well as the fixture's state. ConfigDialog already derives from Test,
// so only the parameter interface is added.
class FullWidthText : public ConfigDialog, public ::testing::WithParamInterface<FullWidth> {};

TEST_P(FullWidthText, OpensWholeAndIsRefusedUntilShortened) {
    const FullWidth& c = GetParam();
    auto& bytes = entry.m_record.bytes();
    // Written straight into the bytes up to the field's end, so that no NUL is left inside the
    // field.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(c.record_field.offset),
                c.record_field.width, 'W');
    Open();
    // Reading has to stop at the field's width; going on to the next NUL would run into the
    // neighbouring field.
    ASSERT_EQ(controls.*c.text, std::string(c.record_field.width, 'W'));

    const auto refused = Confirm();
    // Checked before refused is dereferenced on the next line.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->field, c.field);

    (controls.*c.text).pop_back();
    EXPECT_EQ(Confirm(), std::nullopt);
    // One character fewer leaves the last byte of the field for the NUL. The reference taken
    // before Open still shows the entry's own record, now rewritten by Confirm.
    EXPECT_EQ(bytes[c.record_field.end() - 1], 0);
}

// The user name is not among the cases because the dialog opens with it empty, whatever the record
// holds.
INSTANTIATE_TEST_SUITE_P(Fields, FullWidthText,
                         ::testing::Values(FullWidth{rec::netbios_name, ConfigField::NetBiosName,
                                                     &ConfigControls::netbios_name},
                                           FullWidth{rec::location, ConfigField::Location,
                                                     &ConfigControls::location},
                                           FullWidth{rec::domain_name, ConfigField::DomainName,
                                                     &ConfigControls::domain_name}),
                         [](const ::testing::TestParamInfo<FullWidth>& c) {
                             return std::string(ControlName(c.param.field));
                         });

}  // namespace
}  // namespace fernwick
