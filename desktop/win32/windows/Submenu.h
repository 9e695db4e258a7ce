#pragma once

#include <windows.h>

#include <vector>

#include "desktop/menus/MenuChoice.h"

namespace fernwick {

// Replaces the entries of `submenu` with `entries`: radio entries with their
// commands, the checked ones checked, the others greyed where they say so.
void ShowMenuEntries(HMENU submenu, const std::vector<MenuEntry>& entries);

}  // namespace fernwick
