#include "dialogs/ConfigFields.h"

#include "protocol/RecordLayout.h"

namespace fernwick {
namespace {

struct FieldInfo {
    std::string_view control_name;
    std::string_view label;
    std::optional<std::size_t> limit;
};

// Each limited text with its NUL fills its record field exactly; the password
// has no record field but the user name's limit.
constexpr std::size_t LimitOf(Field field) {
    return field.width - 1;
}

constexpr FieldInfo Describe(ConfigField field) {
    switch (field) {
        case ConfigField::SubnetMask:
            return {"IDC_SUBNET_MASK", "Subnet mask", std::nullopt};
        case ConfigField::IpAddress:
            return {"IDC_IP_ADDRESS", "IP address", std::nullopt};
        case ConfigField::Gateway:
            return {"IDC_GATEWAY", "Gateway", std::nullopt};
        case ConfigField::Dns:
            return {"IDC_DNS", "DNS", std::nullopt};
        case ConfigField::NetBiosName:
            return {"IDC_NETBIOS_NAME", "NetBios name", LimitOf(rec::netbios_name)};
        case ConfigField::UseDhcp:
            return {"IDC_USE_DHCP", "Use  DHCP", std::nullopt};
        case ConfigField::UseNetBios:
            return {"IDC_USE_NETBIOS", "Use NetBios", std::nullopt};
        case ConfigField::UserName:
            return {"IDC_USERNAME", "Username", LimitOf(rec::user_name)};
        case ConfigField::Location:
            return {"IDC_LOCATION", "Location name", LimitOf(rec::location)};
        case ConfigField::DomainName:
            return {"IDC_DOMAIN_NAME", "Domain name", LimitOf(rec::domain_name)};
        case ConfigField::ModbusPort:
            return {"IDC_MODBUS_PORT", "Modbus/TCP port", std::nullopt};
        case ConfigField::HttpPort:
            return {"IDC_HTTP_PORT", "HTTP port", std::nullopt};
        case ConfigField::Password:
            return {"IDC_PASSWORD", "Password", LimitOf(rec::user_name)};
    }
    return {};
}

}  // namespace

std::string_view ControlName(ConfigField field) {
    return Describe(field).control_name;
}

std::string_view FieldLabel(ConfigField field) {
    return Describe(field).label;
}

std::optional<std::size_t> TypingLimit(ConfigField field) {
    return Describe(field).limit;
}

}  // namespace fernwick
