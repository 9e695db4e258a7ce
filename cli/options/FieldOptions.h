#pragma once

#include <span>
#include <string_view>

#include "dialogs/ConfigFields.h"

namespace fernwick {

// A command line option of `fernwick configure` that types into one field of
// the configuration dialog.
struct FieldOption {
    std::string_view name;  // "--location"
    ConfigField field;
    std::string_view value;  // the value's name in the help
    std::string_view label;  // what the field holds, such as "location name"
    std::string_view note;   // more for the help, or empty
};

// In the order of the fields on the dialog's screen.
std::span<const FieldOption> FieldOptions();

// The option that types into `field`, to name it in a message, and what the
// field holds. The password has no option of its own: it comes from a file,
// stdin or the terminal, and is called "password".
std::string_view FieldOptionName(ConfigField field);
std::string_view FieldOptionLabel(ConfigField field);

}  // namespace fernwick
