#pragma once

#include <windows.h>

#include <vector>

#include "desktop/searchon/SearchOnMenu.h"

namespace fernwick {

// Replaces the entries of `submenu` with `items`: radio entries with their
// commands, the checked ones checked, the gone ones greyed.
void ShowSearchOnItems(HMENU submenu, const std::vector<SearchOnItem>& items);

}  // namespace fernwick
