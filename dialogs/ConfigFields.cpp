#include "dialogs/ConfigFields.h"

#include <algorithm>

#include "dialogs/UnsignedText.h"
#include "protocol/RecordLayout.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// An entry that leaves out upper_case describes a field that keeps its letters as they are.
struct FieldInfo {
    std::string_view control_name;
    std::optional<std::size_t> limit;
    bool upper_case = false;
};

// Each limited text with its NUL fills its record field exactly.
constexpr std::size_t LimitOf(Field field) {
    // A field 16 bytes wide takes 15 characters and the NUL. The width must be at least 1.
    return field.width - 1;
}

// The password goes into no record field; it takes as much as a user name.
constexpr std::size_t PASSWORD_LIMIT = 32;

constexpr FieldInfo Describe(ConfigField field) {
    switch (field) {
        case ConfigField::SubnetMask:
            return {"IDC_SUBNET_MASK", std::nullopt};
        case ConfigField::IpAddress:
            return {"IDC_IP_ADDRESS", std::nullopt};
        case ConfigField::Gateway:
            return {"IDC_GATEWAY", std::nullopt};
        case ConfigField::Dns:
            return {"IDC_DNS", std::nullopt};
        case ConfigField::NetBiosName:
            return {"IDC_NETBIOS_NAME", LimitOf(rec::netbios_name), true};
        case ConfigField::UseDhcp:
            return {"IDC_USE_DHCP", std::nullopt};
        case ConfigField::UseNetBios:
            return {"IDC_USE_NETBIOS", std::nullopt};
        case ConfigField::UserName:
            return {"IDC_USERNAME", LimitOf(rec::user_name)};
        case ConfigField::Location:
            return {"IDC_LOCATION", LimitOf(rec::location)};
        case ConfigField::DomainName:
            return {"IDC_DOMAIN_NAME", LimitOf(rec::domain_name), true};
        case ConfigField::ModbusPort:
            return {"IDC_MODBUS_PORT", NUMBER_TEXT_LENGTH};
        case ConfigField::HttpPort:
            return {"IDC_HTTP_PORT", NUMBER_TEXT_LENGTH};
        case ConfigField::Password:
            return {"IDC_PASSWORD", PASSWORD_LIMIT};
    }
    // Reached only for a value outside the enumeration, which gets an empty name and no limit.
    return {};
}

}  // namespace

std::string_view ControlName(ConfigField field) {
    // The view refers to a string literal, so it outlives the temporary description.
    return Describe(field).control_name;
}

std::optional<std::size_t> TypingLimit(ConfigField field) {
    return Describe(field).limit;
}

bool IsUpperCase(ConfigField field) {
    return Describe(field).upper_case;
}

std::string AsEntered(ConfigField field, std::string text) {
    if (IsUpperCase(field)) {
        std::transform(text.begin(), text.end(), text.begin(), [](char c) {
            return static_cast<char>(TextCodePage().Upper(static_cast<std::uint8_t>(c)));
        });
    }
    return text;
}

}  // namespace fernwick
