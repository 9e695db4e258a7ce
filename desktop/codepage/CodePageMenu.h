#pragma once

#include <optional>
#include <vector>

#include "desktop/menus/MenuChoice.h"
#include "protocol/CodePage.h"

namespace fernwick {

// A choice of the "Code page" submenu: a code page, or none for the one the
// system uses, so that a later change of the system's is followed.
using CodePageItem = MenuItem<std::optional<CodePage>>;

// The submenu for `chosen`, built anew each time it opens: "As the system
// uses (Windows-1252)", naming HostCodePage(), then one entry per code page
// in number order, "Windows-874 (Thai)" to "Windows-1258 (Vietnamese)". The
// entry of `chosen` is checked, and only that one.
std::vector<CodePageItem> CodePageItems(const std::optional<CodePage>& chosen);

// A window's choice of the code page of its next exchange.
using CodePageChoice = MenuChoice<std::optional<CodePage>>;

// The code page an exchange uses for `chosen`: it, or the host's.
CodePage CodePageOf(const std::optional<CodePage>& chosen);

}  // namespace fernwick
