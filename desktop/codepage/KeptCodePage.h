#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/CodePage.h"

namespace fernwick {

// A choice of the "Code page" submenu as the user's settings keep it: the
// code page's number as text, "1251", or nothing for the system's.
std::string KeepingOfCodePage(const std::optional<CodePage>& chosen);
// Anything but the number of a code page of the submenu (never kept, edited
// by hand, written by another version) is the system's.
std::optional<CodePage> CodePageOfKept(std::string_view kept);

}  // namespace fernwick
