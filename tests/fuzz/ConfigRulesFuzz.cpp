// The configuration dialog's rules fed a device record and any texts the user
// may type: the first refused field is the one the rules define, every value
// taken lies within its limits (a port's text within what the field holds),
// the same input always gives the same answer, and writing back changes only
// the edited fields, the device's names upper-cased as their fields show them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/ConfigRules.h"
#include "dialogs/UnsignedText.h"
#include "dialogs/ValidationMessages.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Require.h"
#include "protocol/Ipv4Text.h"
#include "protocol/TextField.h"
#include "support/RecordBuilders.h"

namespace fernwick::fuzz {
namespace {

// Kept in 32 bits like the port members, so that 65536 is seen as too large and does not wrap to
// 0.
constexpr std::uint32_t PORT_MAX = 65535;

// One row joins the places a text passes through: the control it is typed in, the member it is
// taken into and the record field it is written to.
struct TextControl {
    ConfigField field;
    std::string ConfigControls::*control;
    std::string ConfigMembers::*member;
    std::optional<Field> recordField;  // the password has none
};

// The order of the rows does not decide which refusal comes first: rows are looked up by their
// field, and FirstRefusal walks the enumerators.
constexpr std::array<TextControl, 5> TEXTS = {{
    {ConfigField::NetBiosName, &ConfigControls::netbios_name, &ConfigMembers::m_strNetBiosName,
     rec::netbios_name},
    {ConfigField::UserName, &ConfigControls::user_name, &ConfigMembers::m_strUserName,
     rec::user_name},
    {ConfigField::Location, &ConfigControls::location, &ConfigMembers::m_strLocation,
     rec::location},
    {ConfigField::DomainName, &ConfigControls::domain_name, &ConfigMembers::m_strDomainName,
     rec::domain_name},
    {ConfigField::Password, &ConfigControls::password, &ConfigMembers::m_strPassword, std::nullopt},
}};

struct PortControl {
    ConfigField field;
    std::string ConfigControls::*control;
    std::uint32_t ConfigMembers::*member;
};

constexpr std::array<PortControl, 2> PORTS = {{
    {ConfigField::ModbusPort, &ConfigControls::modbus_port, &ConfigMembers::m_nModbusPort},
    {ConfigField::HttpPort, &ConfigControls::http_port, &ConfigMembers::m_nHttpPort},
}};

// This holds as long as Password is the last enumerator and the values run from 0 without gaps. A
// field added after it would be neither edited nor checked for a refusal.
constexpr int FIELDS = static_cast<int>(ConfigField::Password) + 1;

// The message a field's control earns by itself, spelt out from the rules.
std::optional<std::string> RefusalOf(ConfigField field, const ConfigControls& controls) {
    for (const TextControl& text : TEXTS) {
        if (text.field == field) {
            // A field without a typing limit gets SIZE_MAX, which no text exceeds, so it is never
            // refused. Lengths count bytes, and a text exactly at the limit passes.
            const std::size_t limit = TypingLimit(field).value_or(SIZE_MAX);
            return (controls.*text.control).size() > limit
                       ? std::optional(TooManyCharactersMessage(limit))
                       : std::nullopt;
        }
    }
    for (const PortControl& port : PORTS) {
        if (port.field == field) {
            // The order of the three port rules decides the message: a text that is both too long
            // and no number is refused for its length, and the range is looked at only once a
            // number has been read. Thus 65535 passes and 65536 is out of range.
            if ((controls.*port.control).size() > NUMBER_TEXT_LENGTH) {
                return TooManyCharactersMessage(NUMBER_TEXT_LENGTH);
            }
            const auto number = ParseUnsignedText(controls.*port.control);
            if (!number) {
                return std::string(NOT_AN_UNSIGNED_NUMBER_MESSAGE);
            }
            return *number > PORT_MAX ? std::optional(OutOfRangeMessage(0, PORT_MAX))
                                      : std::nullopt;
        }
    }
    return std::nullopt;  // addresses and check boxes take any value
}

std::optional<ValidationFailure> FirstRefusal(const ConfigControls& controls) {
    // The walk follows the enumerators' values, so when several fields are wrong the one with the
    // lowest value is reported, and the exchange under test must agree.
    for (int i = 0; i < FIELDS; ++i) {
        const auto field = static_cast<ConfigField>(i);
        if (auto message = RefusalOf(field, controls)) {
            return ValidationFailure{field, std::move(*message)};
        }
    }
    return std::nullopt;
}

std::uint32_t Address(FuzzInput& input) {
    // The halves are read in two statements because the operands of | may be evaluated in either
    // order, and the same input must give the same address. Words 0x0A4D and 0x0101 give
    // 0x0A4D0101.
    const std::uint32_t high = input.Word();
    return high << 16 | input.Word();
}

// What the user changes in one control.
void Edit(ConfigField field, FuzzInput& input, ConfigControls& controls) {
    // Each case reads just the input its control needs, so the bytes left for later fields depend
    // on which fields were edited before.
    switch (field) {
        case ConfigField::SubnetMask:
            controls.subnet_mask = Address(input);
            break;
        case ConfigField::IpAddress:
            controls.ip_address = Address(input);
            break;
        case ConfigField::Gateway:
            controls.gateway = Address(input);
            break;
        case ConfigField::Dns:
            controls.dns = Address(input);
            break;
        case ConfigField::UseDhcp:
            controls.use_dhcp = (input.Byte() & 1) != 0;
            break;
        case ConfigField::UseNetBios:
            controls.use_netbios = (input.Byte() & 1) != 0;
            break;
        case ConfigField::NetBiosName:
        case ConfigField::UserName:
        case ConfigField::Location:
        case ConfigField::DomainName:
        case ConfigField::Password:
            // Each text field has exactly one row, so one text is read from the input and one
            // control is changed.
            for (const TextControl& text : TEXTS) {
                if (text.field == field) {
                    controls.*text.control = input.Text();
                }
            }
            break;
        case ConfigField::ModbusPort:
            controls.modbus_port = input.Text();
            break;
        case ConfigField::HttpPort:
            controls.http_port = input.Text();
            break;
    }
}

// Valid only after an exchange that refused nothing; FirstRefusal has then already agreed that
// each field keeps its rules.
void CheckTaken(const ConfigControls& controls, const ConfigMembers& members) {
    for (const TextControl& text : TEXTS) {
        const std::string& taken = members.*text.member;
        Require(taken == controls.*text.control, "an accepted text is taken as typed");
        Require(taken.size() <= TypingLimit(text.field).value_or(SIZE_MAX),
                "an accepted text keeps its limit");
    }
    for (const PortControl& port : PORTS) {
        Require(members.*port.member <= PORT_MAX, "an accepted port lies within 0..65535");
        // The parse gives an optional, so this fails as well when an accepted port's text is no
        // number at all.
        Require(ParseUnsignedText(controls.*port.control) == members.*port.member,
                "an accepted port is the number typed");
    }
    Require(members.m_ipAddress == controls.ip_address &&
                members.m_ipSubnetMask == controls.subnet_mask &&
                members.m_ipGateway == controls.gateway && members.m_ipDns == controls.dns &&
                members.m_bUseDhcp == controls.use_dhcp &&
                members.m_bUseNetBios == controls.use_netbios,
            "addresses and check boxes are taken as set");
}

// Writing back changes the edited numbers, each text with its NUL, and the two
// flag bits, nothing else.
void CheckWrittenBack(const ConfigMembers& members, const DeviceEntry& before) {
    DeviceEntry entry = before;
    WriteIntoEntry(members, entry);
    const DeviceRecord& record = entry.m_record;
    Require(entry.m_strPassword == members.m_strPassword, "the password goes into the entry");
    Require(entry.m_strAddress == before.m_strAddress, "the sender's address stays");
    // The ports compare equal only because accepted ones lie within 0..65535; the flag bits are
    // tested one by one, as the rest of the flags belongs to the device.
    Require(record.ip_address() == members.m_ipAddress &&
                record.subnet_mask() == members.m_ipSubnetMask &&
                record.gateway() == members.m_ipGateway && record.dns() == members.m_ipDns &&
                record.http_port() == members.m_nHttpPort &&
                record.modbus_port() == members.m_nModbusPort &&
                ((record.flags() & FLAG_DHCP) != 0) == members.m_bUseDhcp &&
                ((record.flags() & FLAG_NETBIOS) != 0) == members.m_bUseNetBios,
            "numbers and flag bits are written");

    // One entry per record byte, all false at first. A byte marked true may differ from the
    // device's record; the loop at the end demands equality for the others.
    std::array<bool, RECORD_SIZE> written{};
    const auto mark = [&](std::size_t offset, std::size_t width) {
        std::fill_n(written.begin() + static_cast<std::ptrdiff_t>(offset), width, true);
    };
    for (const Field field : {rec::ip_address, rec::subnet_mask, rec::gateway, rec::dns,
                              rec::http_port, rec::modbus_port}) {
        mark(field.offset, field.width);
    }
    for (const TextControl& text : TEXTS) {
        if (text.recordField) {
            const std::string& taken = members.*text.member;
            // A typed text may contain a NUL, and reading it back stops there: for ab, NUL, cd the
            // field reads ab. Without a NUL, find gives npos and substr keeps the whole text.
            Require(
                ReadText(record.bytes(), *text.recordField) == taken.substr(0, taken.find('\0')),
                "a text is written into its field");
            // One byte more than the text is marked, for its NUL: a text of three characters may
            // change four bytes. Old bytes further back in the field must stay.
            mark(text.recordField->offset, taken.size() + 1);
        }
    }
    constexpr std::uint16_t OWN_BITS = FLAG_DHCP | FLAG_NETBIOS;
    Require((record.flags() & ~OWN_BITS) == (before.m_record.flags() & ~OWN_BITS),
            "the device's other flag bits stay");
    // The flags are marked as whole bytes although only two bits may change, which is why the
    // remaining bits are compared separately just above.
    mark(rec::flags.offset, rec::flags.width);
    for (std::size_t i = 0; i < RECORD_SIZE; ++i) {
        Require(written[i] || record.bytes()[i] == before.m_record.bytes()[i],
                "every byte the dialog does not edit goes back unchanged");
    }
}

// Opening and confirming without an edit keeps the device's values, unless a
// text fills its record field without a NUL and so exceeds its limit.
void CheckUneditedConfirm(const ConfigMembers& opened) {
    ConfigMembers members = opened;
    const auto refused = ExchangeToMembers(ExchangeToControls(opened), members);
    if (refused) {
        // The refusal is excused only if the refused field is a text whose opened value is as long
        // as its record field, leaving no room for a NUL. The password has no record field, so a
        // refusal of it is never excused; that test also has to come before the width is read.
        const bool filled = std::any_of(TEXTS.begin(), TEXTS.end(), [&](const TextControl& t) {
            return t.field == refused->field && t.recordField &&
                   (opened.*t.member).size() == t.recordField->width;
        });
        Require(filled, "an unedited dialog is refused only for a text that fills its field");
        return;
    }
    // The expected members are the opened ones with only the two names passed through AsEntered,
    // so a change to any other member fails the comparison.
    ConfigMembers shown = opened;
    shown.m_strNetBiosName = AsEntered(ConfigField::NetBiosName, opened.m_strNetBiosName);
    shown.m_strDomainName = AsEntered(ConfigField::DomainName, opened.m_strDomainName);
    Require(members == shown,
            "an unedited dialog keeps every value, the upper-case fields' in capitals");
}

void CheckIpv4(const std::string& text) {
    if (const auto address = ParseIpv4(text)) {
        Require(FormatIpv4(*address) == text, "an address text is its own formatting");
    }
}

}  // namespace
}  // namespace fernwick::fuzz

// All choices are read from one input in a fixed order: mutations, the mask of edited fields, the
// edits, then an address text. A read inserted in between gives every later byte of a stored input
// another meaning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fernwick;
    using namespace fernwick::fuzz;
    FuzzInput input(std::span<const std::uint8_t>(data, size));

    // A device's answer with some bytes changed: texts that fill their field,
    // flag bits of its own, ports above the typing range.
    DeviceEntry device{"10.77.1.1", {}, test::DeviceAnswer()};
    // Between 0 and 31 bytes are changed, starting from a well-formed answer, so most of the
    // record stays plausible. The checksum is not stamped anew.
    const int mutations = input.Byte() % 32;
    for (int i = 0; i < mutations; ++i) {
        // The position is read in its own statement, before the value, which fixes the order of
        // the two reads; the remainder keeps it inside the record.
        const std::size_t at = input.Word() % RECORD_SIZE;
        device.m_record.bytes()[at] = input.Byte();
    }
    const ConfigMembers opened = MembersFromRecord(device.m_record);
    Require(opened.m_strUserName.empty() && opened.m_strPassword.empty(),
            "the dialog opens without user name and password");
    CheckUneditedConfirm(opened);

    // The controls start from the device's values, so a field left unedited can still be the one
    // refused, for instance a device text that fills its field.
    ConfigControls controls = ExchangeToControls(opened);
    const std::uint16_t edited = input.Word();
    for (int i = 0; i < FIELDS; ++i) {
        // Bit i selects the field with value i: 0x0005 edits fields 0 and 2. The shift binds
        // tighter than the &.
        if ((edited >> i & 1) != 0) {
            Edit(static_cast<ConfigField>(i), input, controls);
        }
    }

    ConfigMembers members = opened;
    const auto refused = ExchangeToMembers(controls, members);
    // Both sides are optionals, so this also covers the case where nothing is refused: either both
    // are empty or field and message are the same.
    Require(refused == FirstRefusal(controls), "the first refused field and its message");
    ConfigMembers again = opened;
    // The second run starts from the same opened members, and the resulting members are compared
    // after a refusal too, so a partly finished exchange must be repeatable as well.
    Require(ExchangeToMembers(controls, again) == refused && again == members,
            "the same input gives the same answer");
    // After a refusal the members need not match the controls, so taking and writing back are
    // checked only for an accepted dialog.
    if (!refused) {
        CheckTaken(controls, members);
        CheckWrittenBack(members, device);
    }
    CheckIpv4(input.Text());
    return 0;
}
