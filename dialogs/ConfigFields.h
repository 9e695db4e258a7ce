#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The controls of the configuration dialog, by which a front end names the
// field whose input was refused.
namespace fernwick {

// In data-exchange order, which is the order of the input checks: the first
// refused field is the one reported. It is not the order on the screen: the
// NetBios name comes before the user name and the location, the Modbus/TCP
// port before the HTTP port.
enum class ConfigField {
    SubnetMask,   // IDC_SUBNET_MASK  (the four address controls are never refused)
    IpAddress,    // IDC_IP_ADDRESS
    Gateway,      // IDC_GATEWAY
    Dns,          // IDC_DNS
    NetBiosName,  // IDC_NETBIOS_NAME
    UseDhcp,      // IDC_USE_DHCP
    UseNetBios,   // IDC_USE_NETBIOS
    UserName,     // IDC_USERNAME
    Location,     // IDC_LOCATION
    DomainName,   // IDC_DOMAIN_NAME
    ModbusPort,   // IDC_MODBUS_PORT
    HttpPort,     // IDC_HTTP_PORT
    Password,     // IDC_PASSWORD
};

// The control's resource identifier name, such as "IDC_NETBIOS_NAME".
std::string_view ControlName(ConfigField field);

// The most characters (bytes of the code page) the field takes: typing stops
// there, and a longer text is refused on OK. Text put in by the program is not
// cut to it. The two port fields take what the toolkit reads of a number
// field (NUMBER_TEXT_LENGTH); their width stops typing long before. Nothing
// for a field without a limit.
std::optional<std::size_t> TypingLimit(ConfigField field);

// Whether the field is an upper-case edit: the NetBios and the domain name.
bool IsUpperCase(ConfigField field);

// `text` (in the code page) as the field holds it once it has entered, whether
// typed or put in by the program: in an upper-case field every letter becomes
// the capital the code page pairs it with (in Windows-1252 not ß or µ, which have none); any
// other field keeps it as it is.
std::string AsEntered(ConfigField field, std::string text);

}  // namespace fernwick
