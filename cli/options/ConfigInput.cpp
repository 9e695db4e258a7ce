#include "cli/options/ConfigInput.h"

#include <algorithm>

#include "cli/options/FieldOptions.h"
#include "dialogs/ConfigBinding.h"
#include "dialogs/ConfigRules.h"
#include "protocol/Ipv4Text.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

constexpr const char* NOT_ON_OR_OFF = "Please enter on or off.";

std::optional<std::string> TypeText(ConfigField field, std::string& control,
                                    const std::string& utf8) {
    std::optional<std::string> bytes = TextCodePage().FromUtf8(utf8);
    if (!bytes) {
        return OutsideCodePageMessage();
    }
    control = AsEntered(field, std::move(*bytes));
    return std::nullopt;
}

std::optional<std::string> TypeAddress(std::uint32_t& control, const std::string& text) {
    const std::optional<std::uint32_t> address = ParseIpv4(text);
    if (!address) {
        return std::string(NOT_AN_ADDRESS_MESSAGE);
    }
    control = *address;
    return std::nullopt;
}

std::optional<std::string> TypeSwitch(bool& control, const std::string& text) {
    if (text != "on" && text != "off") {
        return NOT_ON_OR_OFF;
    }
    control = text == "on";
    return std::nullopt;
}

std::optional<std::string> TypeInto(ConfigControls& controls, const FieldInput& input) {
    if (const auto* address = FindBinding(CONFIG_ADDRESSES, input.field)) {
        return TypeAddress(controls.*(address->value), input.text);
    }
    if (const auto* check = FindBinding(CONFIG_CHECKS, input.field)) {
        return TypeSwitch(controls.*(check->value), input.text);
    }
    const auto* text = FindBinding(CONFIG_TEXTS, input.field);
    if (input.field == ConfigField::ModbusPort || input.field == ConfigField::HttpPort) {
        controls.*(text->value) = input.text;  // for the number rule alone to judge
        return std::nullopt;
    }
    return TypeText(input.field, controls.*(text->value), input.text);
}

// The refusal of a field on OK: of the input typed into it, or of the text
// the device's record opened it with, which only a limit can refuse.
std::string RefusalOf(const ValidationFailure& refused, const std::vector<FieldInput>& inputs) {
    const ConfigField field = refused.field;
    const auto input = std::find_if(inputs.begin(), inputs.end(),
                                    [field](const FieldInput& i) { return i.field == field; });
    if (input != inputs.end()) {
        return input->option + ": " + refused.message;
    }
    return "The device's current " + std::string(FieldOptionLabel(field)) +
           " is too long: its field takes no more than " +
           std::to_string(TypingLimit(field).value_or(0)) + " characters. Give " +
           std::string(FieldOptionName(field)) + " to replace it.";
}

}  // namespace

std::variant<DeviceEntry, std::string> ConfirmDialog(const DeviceEntry& entry,
                                                     const std::vector<FieldInput>& inputs) {
    ConfigMembers members = MembersFromRecord(entry.m_record);
    ConfigControls controls = ExchangeToControls(members);
    for (const FieldInput& input : inputs) {
        if (const auto refused = TypeInto(controls, input)) {
            return input.option + ": " + *refused;
        }
    }
    if (const auto refused = ExchangeToMembers(controls, members)) {
        return RefusalOf(*refused, inputs);
    }
    DeviceEntry edited = entry;
    WriteIntoEntry(members, edited);
    return edited;
}

std::optional<std::string> CheckInputs(const std::vector<FieldInput>& inputs) {
    auto result = ConfirmDialog(DeviceEntry{}, inputs);
    if (auto* refusal = std::get_if<std::string>(&result)) {
        return std::move(*refusal);
    }
    return std::nullopt;
}

}  // namespace fernwick
