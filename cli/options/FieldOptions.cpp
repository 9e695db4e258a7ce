#include "cli/options/FieldOptions.h"

#include <algorithm>
#include <array>

namespace fernwick {
namespace {

constexpr std::array<FieldOption, 12> OPTIONS{{
    {"--location", ConfigField::Location, "TEXT", "location name", ""},
    {"--dhcp", ConfigField::UseDhcp, "on|off", "use DHCP", ""},
    {"--ip", ConfigField::IpAddress, "A.B.C.D", "IP address", ""},
    {"--mask", ConfigField::SubnetMask, "A.B.C.D", "subnet mask", ""},
    {"--gateway", ConfigField::Gateway, "A.B.C.D", "gateway", ""},
    {"--dns", ConfigField::Dns, "A.B.C.D", "DNS server", ""},
    {"--http-port", ConfigField::HttpPort, "N", "HTTP port", "0 to 65535"},
    {"--modbus-port", ConfigField::ModbusPort, "N", "Modbus/TCP port", "0 to 65535"},
    {"--netbios", ConfigField::UseNetBios, "on|off", "use NetBios", ""},
    {"--netbios-name", ConfigField::NetBiosName, "TEXT", "NetBios name", "upper-cased"},
    {"--domain-name", ConfigField::DomainName, "TEXT", "domain name", "upper-cased"},
    {"--user", ConfigField::UserName, "NAME", "user name", "for the change; empty when not given"},
}};

const FieldOption* Find(ConfigField field) {
    const auto* option = std::find_if(OPTIONS.begin(), OPTIONS.end(),
                                      [field](const FieldOption& o) { return o.field == field; });
    return option != OPTIONS.end() ? option : nullptr;
}

}  // namespace

std::span<const FieldOption> FieldOptions() {
    return OPTIONS;
}

std::string_view FieldOptionName(ConfigField field) {
    const FieldOption* option = Find(field);
    return option != nullptr ? option->name : "password";
}

std::string_view FieldOptionLabel(ConfigField field) {
    const FieldOption* option = Find(field);
    return option != nullptr ? option->label : "password";
}

}  // namespace fernwick
