#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dialogs/ConfigFields.h"
#include "protocol/DeviceEntry.h"

namespace fernwick {

// What the command line types into one field of the configuration dialog.
// Never the password, which stays in its SecretText (ConsoleWindow).
struct FieldInput {
    ConfigField field;
    std::string option;  // named in the field's messages, such as "--location"
    std::string text;    // UTF-8; "on" or "off" for a check box; dotted for an address

    friend bool operator==(const FieldInput&, const FieldInput&) = default;
};

// The configuration dialog on a copy of `entry`, used as a user would: opened
// on the entry's record, each input typed into its field, OK pressed. Texts
// are typed in the code page and enter their fields as the dialog's own do
// (AsEntered: the NetBios and domain names upper-cased, the device's own
// names too); a port's text goes in as it is, for the dialog's rules to
// judge. The edited entry, or the one message of the first refusal, naming
// the option: "--location: Please enter no more than 39 characters.". What
// cannot be typed at all (a character without a byte of the code page, a
// malformed address, a box neither "on" nor "off") is refused first, in the
// order of `inputs`; then the dialog's checks follow in their own order. A
// text of the device's own that OK refuses is said to be the device's, with
// the option that replaces it: "The device's current location name is too
// long: its field takes no more than 39 characters. Give --location to
// replace it."
std::variant<DeviceEntry, std::string> ConfirmDialog(const DeviceEntry& entry,
                                                     const std::vector<FieldInput>& inputs);

// The refusal that `inputs` meet whatever the device: ConfirmDialog on an
// empty record, whose own fields all pass. Nothing when they all pass.
std::optional<std::string> CheckInputs(const std::vector<FieldInput>& inputs);

}  // namespace fernwick
