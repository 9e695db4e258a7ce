#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "dialogs/ConfigRules.h"

// One cell of a plan as it goes into the configuration dialog's field.
namespace fernwick {

// What is typed into the field: the code page for a text or port field, the
// 32-bit value for an address control, the state of a check box.
struct PlanSetting {
    ConfigField field;
    std::variant<std::string, std::uint32_t, bool> value;

    friend bool operator==(const PlanSetting&, const PlanSetting&) = default;
};

// Messages for cells that cannot be typed into their field at all, which
// the dialog's own controls never let happen. An address that is not one
// and a character outside the code page are refused as the options of
// `fernwick configure` refuse them: NOT_AN_ADDRESS_MESSAGE and
// OutsideCodePageMessage.
inline constexpr std::string_view CELL_NOT_TRUE_OR_FALSE_MESSAGE = "Please enter true or false.";
// A record's text ends at its first NUL: a text holding one would not be
// the text the device keeps.
inline constexpr std::string_view CELL_NUL_IN_TEXT_MESSAGE =
    "Please enter a text without NUL characters.";

// The cell's UTF-8 text typed for `field`, and then judged by the field's
// own rule, the dialog's: a setting, or the one message that refuses it.
// Addresses are dotted (ParseIpv4); a check box takes "true" or "false" in
// any case, as spreadsheets write them back in capitals.
std::variant<PlanSetting, std::string> ReadSetting(ConfigField field, std::string_view cell);

// Whether `cell` says true or false, in any case; nothing for anything else.
std::optional<bool> ReadTrueOrFalse(std::string_view cell);

// Types the setting into its control; a text enters as the dialog's field
// takes it (AsEntered: the NetBios and domain names upper-cased).
void EnterSetting(ConfigControls& controls, const PlanSetting& setting);

}  // namespace fernwick
