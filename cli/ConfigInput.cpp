/*
 * Applies the inputs of the command line to a device's entry along the path the configuration
 * dialog takes. The record becomes members and then controls, the inputs are typed into the
 * controls, and the controls are exchanged back into members, where the dialog's rules apply. Only
 * when nothing was refused are the members written into a copy of the entry. The first refusal
 * ends the run and is returned as text that starts with the option concerned.
 */
#include "cli/ConfigInput.h"

#include <algorithm>

#include "cli/FieldOptions.h"
#include "dialogs/ConfigRules.h"
#include "protocol/Ipv4Text.h"
#include "protocol/Windows1252.h"

namespace fernwick {
namespace {

constexpr const char* NOT_WINDOWS_1252 =
    "Please enter only characters of the Windows-1252 code page.";
constexpr const char* NOT_AN_ADDRESS =
    "Please enter an address of four numbers from 0 to 255 joined by dots.";
constexpr const char* NOT_ON_OR_OFF = "Please enter on or off.";

enum class Case { AsTyped, Upper };

// The text is converted before its case is changed, because Windows-1252 has one byte per
// character: "é" is two bytes in UTF-8 but the single byte 0xE9 here, so letters can be raised
// byte by byte. A refused text leaves the control as it was.
std::optional<std::string> TypeText(std::string& control, const std::string& utf8, Case letters) {
    std::optional<std::string> bytes = Utf8ToWindows1252(utf8);
    if (!bytes) {
        return NOT_WINDOWS_1252;
    }
    if (letters == Case::Upper) {
        std::transform(bytes->begin(), bytes->end(), bytes->begin(), [](char c) {
            // Where char is signed, 0xE9 is -23; the cast makes it 233 again before the lookup.
            return static_cast<char>(Windows1252Upper(static_cast<std::uint8_t>(c)));
        });
    }
    control = std::move(*bytes);
    return std::nullopt;
}

std::optional<std::string> TypeAddress(std::uint32_t& control, const std::string& text) {
    const std::optional<std::uint32_t> address = ParseIpv4(text);
    if (!address) {
        return NOT_AN_ADDRESS;
    }
    control = *address;
    return std::nullopt;
}

// Only these two exact spellings pass; "ON", "1" and an empty text are refused.
std::optional<std::string> TypeSwitch(bool& control, const std::string& text) {
    if (text != "on" && text != "off") {
        return NOT_ON_OR_OFF;
    }
    control = text == "on";
    return std::nullopt;
}

std::optional<std::string> TypeInto(ConfigControls& controls, const FieldInput& input) {
    switch (input.field) {
        case ConfigField::SubnetMask:
            return TypeAddress(controls.subnet_mask, input.text);
        case ConfigField::IpAddress:
            return TypeAddress(controls.ip_address, input.text);
        case ConfigField::Gateway:
            return TypeAddress(controls.gateway, input.text);
        case ConfigField::Dns:
            return TypeAddress(controls.dns, input.text);
        case ConfigField::NetBiosName:
            return TypeText(controls.netbios_name, input.text, Case::Upper);
        case ConfigField::UseDhcp:
            return TypeSwitch(controls.use_dhcp, input.text);
        case ConfigField::UseNetBios:
            return TypeSwitch(controls.use_netbios, input.text);
        case ConfigField::UserName:
            return TypeText(controls.user_name, input.text, Case::AsTyped);
        case ConfigField::Location:
            return TypeText(controls.location, input.text, Case::AsTyped);
        case ConfigField::DomainName:
            return TypeText(controls.domain_name, input.text, Case::Upper);
        case ConfigField::ModbusPort:
            // Ports stay text, as typed, and are never refused at this stage; that is left to
            // ExchangeToMembers.
            controls.modbus_port = input.text;
            return std::nullopt;
        case ConfigField::HttpPort:
            controls.http_port = input.text;
            return std::nullopt;
        case ConfigField::Password:
            return TypeText(controls.password, input.text, Case::AsTyped);
    }
    // Reached only by a field without a case above, whose input would be dropped without a word,
    // so a new ConfigField needs its case here.
    return std::nullopt;
}

// Falls back to the field's own option name when the refused text came from the device and not
// from an input. The view may point into `inputs`, so it must not outlive them.
std::string_view OptionOf(ConfigField field, const std::vector<FieldInput>& inputs) {
    const auto input = std::find_if(inputs.begin(), inputs.end(),
                                    [field](const FieldInput& i) { return i.field == field; });
    return input != inputs.end() ? std::string_view(input->option) : FieldOptionName(field);
}

}  // namespace

std::variant<DeviceEntry, std::string> ConfirmDialog(const DeviceEntry& entry,
                                                     const std::vector<FieldInput>& inputs) {
    ConfigMembers members = MembersFromRecord(entry.m_record);
    ConfigControls controls = ExchangeToControls(members);
    // All inputs go in before the rules run, so these judge the final combination. A later input
    // for the same field replaces an earlier one.
    for (const FieldInput& input : inputs) {
        if (const auto refused = TypeInto(controls, input)) {
            return input.option + ": " + *refused;
        }
    }
    if (const auto refused = ExchangeToMembers(controls, members)) {
        return std::string(OptionOf(refused->field, inputs)) + ": " + refused->message;
    }
    // Starting from a copy keeps whatever WriteIntoEntry does not set.
    DeviceEntry edited = entry;
    WriteIntoEntry(members, edited);
    return edited;
}

std::optional<std::string> CheckInputs(const std::vector<FieldInput>& inputs) {
    // A blank entry stands in for the device. The rules must therefore accept its untouched
    // fields, or every configuration would be refused before the search.
    auto result = ConfirmDialog(DeviceEntry{}, inputs);
    if (auto* refusal = std::get_if<std::string>(&result)) {
        return std::move(*refusal);
    }
    return std::nullopt;
}

}  // namespace fernwick
