#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/ConfigFields.h"
#include "dialogs/ConfigRules.h"

// Which control of the configuration dialog shows which part of
// ConfigControls, by kind of control. Every front end fills and reads its
// controls through these tables, so a field is bound once. A front end finds
// each control by its identifier's name, ControlName(field).
namespace fernwick {

struct AddressBinding {
    ConfigField field;
    std::uint32_t ConfigControls::*value;
};
struct CheckBinding {
    ConfigField field;
    bool ConfigControls::*value;
};
// Edit fields; those with a TypingLimit get it when the dialog opens.
struct TextBinding {
    ConfigField field;
    std::string ConfigControls::*value;
};

inline constexpr std::array CONFIG_ADDRESSES = {
    AddressBinding{ConfigField::SubnetMask, &ConfigControls::subnet_mask},
    AddressBinding{ConfigField::IpAddress, &ConfigControls::ip_address},
    AddressBinding{ConfigField::Gateway, &ConfigControls::gateway},
    AddressBinding{ConfigField::Dns, &ConfigControls::dns},
};
inline constexpr std::array CONFIG_CHECKS = {
    CheckBinding{ConfigField::UseDhcp, &ConfigControls::use_dhcp},
    CheckBinding{ConfigField::UseNetBios, &ConfigControls::use_netbios},
};
inline constexpr std::array CONFIG_TEXTS = {
    TextBinding{ConfigField::NetBiosName, &ConfigControls::netbios_name},
    TextBinding{ConfigField::UserName, &ConfigControls::user_name},
    TextBinding{ConfigField::Location, &ConfigControls::location},
    TextBinding{ConfigField::DomainName, &ConfigControls::domain_name},
    TextBinding{ConfigField::ModbusPort, &ConfigControls::modbus_port},
    TextBinding{ConfigField::HttpPort, &ConfigControls::http_port},
    TextBinding{ConfigField::Password, &ConfigControls::password},
};

// The binding of `field` in one of the tables above; nothing when the field
// is a control of another kind.
template <class Bindings>
const typename Bindings::value_type* FindBinding(const Bindings& bindings, ConfigField field) {
    const auto* found = std::find_if(bindings.begin(), bindings.end(),
                                     [field](const auto& b) { return b.field == field; });
    return found != bindings.end() ? found : nullptr;
}

}  // namespace fernwick
