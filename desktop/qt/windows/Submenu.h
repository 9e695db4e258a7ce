#pragma once

#include <vector>

#include "desktop/menus/MenuChoice.h"

class QMenu;

namespace fernwick {

// Replaces the entries of `submenu` with `entries`: radio entries carrying
// their command as data, the checked ones checked, the others disabled where
// they say so.
void ShowMenuEntries(QMenu& submenu, const std::vector<MenuEntry>& entries);

}  // namespace fernwick
