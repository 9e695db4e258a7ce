/*
 * Converts a plan's cell into a typed value for one configuration field and puts such a value into
 * the dialog's controls. The binding table that lists the field decides the kind: an address, a
 * check box, or otherwise a text. ReadSetting first converts the cell, then has EnterSetting put
 * it into controls made from default members and lets ExchangeToMembers judge them. A cell can
 * therefore be refused for its form or, after that, by the field's rule.
 */
#include "commission/PlanSetting.h"

#include <algorithm>

#include "dialogs/ConfigBinding.h"
#include "protocol/Ipv4Text.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// `lower` must already be in lower case, since only `text` is folded. The lengths are compared
// too, so "true" followed by a blank does not match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return static_cast<char>(TextCodePage().Lower(static_cast<std::uint8_t>(a))) == b;
    });
}

}  // namespace

std::optional<bool> ReadTrueOrFalse(std::string_view cell) {
    if (EqualsIgnoringCase(cell, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(cell, "false")) {
        return false;
    }
    return std::nullopt;
}

std::variant<PlanSetting, std::string> ReadSetting(ConfigField field, std::string_view cell) {
    PlanSetting setting{field, {}};
    if (FindBinding(CONFIG_ADDRESSES, field) != nullptr) {
        const std::optional<std::uint32_t> address = ParseIpv4(cell);
        if (!address) {
            return std::string(NOT_AN_ADDRESS_MESSAGE);
        }
        setting.value = *address;
    } else if (FindBinding(CONFIG_CHECKS, field) != nullptr) {
        const std::optional<bool> ticked = ReadTrueOrFalse(cell);
        if (!ticked) {
            return std::string(CELL_NOT_TRUE_OR_FALSE_MESSAGE);
        }
        setting.value = *ticked;
    } else {
        std::optional<std::string> bytes = TextCodePage().FromUtf8(cell);
        if (!bytes) {
            return OutsideCodePageMessage();
        }
        if (bytes->find('\0') != std::string::npos) {
            return std::string(CELL_NUL_IN_TEXT_MESSAGE);
        }
        setting.value = std::move(*bytes);
    }
    // The field's rule, run by the dialog itself on controls whose every
    // other field passes, so that only this cell can be refused.
    ConfigMembers members;
    ConfigControls controls = ExchangeToControls(members);
    EnterSetting(controls, setting);
    if (const auto refused = ExchangeToMembers(controls, members)) {
        return refused->message;
    }
    // A text is returned as converted, not as AsEntered changed it for the trial controls; each
    // later EnterSetting applies AsEntered again.
    return setting;
}

// The value must be of the kind the field's table calls for, as ReadSetting makes it: std::get
// throws on any other. A field in none of the three tables leaves the controls as they are.
void EnterSetting(ConfigControls& controls, const PlanSetting& setting) {
    if (const auto* address = FindBinding(CONFIG_ADDRESSES, setting.field)) {
        controls.*(address->value) = std::get<std::uint32_t>(setting.value);
    } else if (const auto* check = FindBinding(CONFIG_CHECKS, setting.field)) {
        controls.*(check->value) = std::get<bool>(setting.value);
    } else if (const auto* text = FindBinding(CONFIG_TEXTS, setting.field)) {
        controls.*(text->value) = AsEntered(setting.field, std::get<std::string>(setting.value));
    }
}

}  // namespace fernwick
