/*
 * Carries a device's settings from record to members to control values, and back again with checks
 * on the way. Texts and ports pass through TakeText and TakePort, which report a refusal as a
 * field with its message; the first refusal ends the exchange. WriteIntoEntry does no checking of
 * its own and relies on that exchange having passed. The members keep their values between
 * attempts, while the entry changes only at the end.
 */
#include "dialogs/ConfigRules.h"

#include "dialogs/UnsignedText.h"
#include "dialogs/ValidationMessages.h"

namespace fernwick {
namespace {

constexpr std::uint32_t PORT_MIN = 0;
// Port members are 32 bits wide, so a number above this limit can be held and refused rather than
// wrapping into range.
constexpr std::uint32_t PORT_MAX = 65535;

std::optional<ValidationFailure> Failure(ConfigField field, std::optional<std::string> message) {
    // No message means the check passed, and that is handed on as no failure.
    if (!message) {
        return std::nullopt;
    }
    return ValidationFailure{field, std::move(*message)};
}

// A text is stored first, then its length is checked against the field's limit.
std::optional<ValidationFailure> TakeText(ConfigField field, const std::string& shown,
                                          std::string& member) {
    // A text that is too long therefore stays in the member after the refusal; the next exchange
    // that reaches this field overwrites it.
    member = shown;
    return Failure(field, RefusedLength(field, member));
}

// A port text must fit the field and be a number before it is stored, and
// then lie in range.
std::optional<ValidationFailure> TakePort(ConfigField field, const std::string& shown,
                                          std::uint32_t& member) {
    // Unlike in TakeText, the length is checked before storing, so a text that is too long or not
    // a number leaves the member's previous value.
    if (auto refused = Failure(field, RefusedLength(field, shown))) {
        return refused;
    }
    const std::optional<std::uint32_t> number = ParseUnsignedText(shown);
    if (!number) {
        return ValidationFailure{field, std::string(NOT_AN_UNSIGNED_NUMBER_MESSAGE)};
    }
    member = *number;
    // 70000, for example, is already stored when it is refused here, while 65535 passes.
    if (member > PORT_MAX) {  // no unsigned number lies below PORT_MIN
        return ValidationFailure{field, OutOfRangeMessage(PORT_MIN, PORT_MAX)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusedLength(ConfigField field, std::string_view text) {
    const std::optional<std::size_t> limit = TypingLimit(field);
    // Exactly the limit is accepted: with a limit of 15, 15 bytes pass and 16 are refused. Fields
    // without a limit accept any length here.
    if (limit && text.size() > *limit) {
        return TooManyCharactersMessage(*limit);
    }
    return std::nullopt;
}

ConfigMembers MembersFromRecord(const DeviceRecord& record) {
    ConfigMembers members;
    members.m_strLocation = record.location();
    // The flags share one value, so each is picked out by its mask and turned into a bool.
    members.m_bUseDhcp = (record.flags() & FLAG_DHCP) != 0;
    members.m_ipAddress = record.ip_address();
    members.m_ipSubnetMask = record.subnet_mask();
    members.m_ipGateway = record.gateway();
    members.m_ipDns = record.dns();
    members.m_nHttpPort = record.http_port();
    members.m_bUseNetBios = (record.flags() & FLAG_NETBIOS) != 0;
    members.m_nModbusPort = record.modbus_port();
    members.m_strNetBiosName = record.netbios_name();
    members.m_strDomainName = record.domain_name();
    return members;
}

ConfigControls ExchangeToControls(const ConfigMembers& members) {
    ConfigControls controls;
    controls.subnet_mask = members.m_ipSubnetMask;
    controls.ip_address = members.m_ipAddress;
    controls.gateway = members.m_ipGateway;
    controls.dns = members.m_ipDns;
    // Capitals shown here are also what OK reads back. A device named "plc1" appears as "PLC1" and
    // is written that way even if the user changes nothing.
    controls.netbios_name = AsEntered(ConfigField::NetBiosName, members.m_strNetBiosName);
    controls.use_dhcp = members.m_bUseDhcp;
    controls.use_netbios = members.m_bUseNetBios;
    controls.user_name = members.m_strUserName;
    controls.location = members.m_strLocation;
    controls.domain_name = AsEntered(ConfigField::DomainName, members.m_strDomainName);
    controls.modbus_port = std::to_string(members.m_nModbusPort);
    controls.http_port = std::to_string(members.m_nHttpPort);
    controls.password = members.m_strPassword;
    return controls;
}

std::optional<ValidationFailure> ExchangeToMembers(const ConfigControls& controls,
                                                   ConfigMembers& members) {
    // Addresses cannot be refused, so they are stored before the first check and are updated even
    // when a later field fails.
    members.m_ipSubnetMask = controls.subnet_mask;
    members.m_ipAddress = controls.ip_address;
    members.m_ipGateway = controls.gateway;
    members.m_ipDns = controls.dns;
    if (auto refused =
            TakeText(ConfigField::NetBiosName, controls.netbios_name, members.m_strNetBiosName)) {
        return refused;
    }
    members.m_bUseDhcp = controls.use_dhcp;
    members.m_bUseNetBios = controls.use_netbios;
    if (auto refused = TakeText(ConfigField::UserName, controls.user_name, members.m_strUserName)) {
        return refused;
    }
    if (auto refused = TakeText(ConfigField::Location, controls.location, members.m_strLocation)) {
        return refused;
    }
    if (auto refused =
            TakeText(ConfigField::DomainName, controls.domain_name, members.m_strDomainName)) {
        return refused;
    }
    if (auto refused =
            TakePort(ConfigField::ModbusPort, controls.modbus_port, members.m_nModbusPort)) {
        return refused;
    }
    if (auto refused = TakePort(ConfigField::HttpPort, controls.http_port, members.m_nHttpPort)) {
        return refused;
    }
    // The password comes last, so a refusal of any earlier field returns before it is copied into
    // the members. Its own result stands for the whole exchange, since every other field has
    // passed by now.
    return TakeText(ConfigField::Password, controls.password, members.m_strPassword);
}

void WriteIntoEntry(const ConfigMembers& members, DeviceEntry& entry) {
    DeviceRecord& record = entry.m_record;
    record.set_location(members.m_strLocation);
    record.set_flag(FLAG_DHCP, members.m_bUseDhcp);
    record.set_ip_address(members.m_ipAddress);
    record.set_subnet_mask(members.m_ipSubnetMask);
    record.set_gateway(members.m_ipGateway);
    record.set_dns(members.m_ipDns);
    // The range check makes this cast lossless. An unchecked 70000 would silently become 4464.
    record.set_modbus_port(static_cast<std::uint16_t>(members.m_nModbusPort));
    record.set_http_port(static_cast<std::uint16_t>(members.m_nHttpPort));
    record.set_flag(FLAG_NETBIOS, members.m_bUseNetBios);
    record.set_netbios_name(members.m_strNetBiosName);
    record.set_domain_name(members.m_strDomainName);
    // MembersFromRecord does not load the user name, so this writes what was typed, and an empty
    // field replaces the record's name with an empty one.
    record.set_user_name(members.m_strUserName);
    // This makes a second copy of the password besides the one in members; the owner of both has
    // to wipe each.
    entry.m_strPassword = members.m_strPassword;
}

}  // namespace fernwick
