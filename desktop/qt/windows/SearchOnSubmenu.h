#pragma once

#include <vector>

#include "desktop/searchon/SearchOnMenu.h"

class QMenu;

namespace fernwick {

// Replaces the entries of `submenu` with `items`: radio entries carrying
// their command as data, the checked ones checked, the gone ones disabled.
void ShowSearchOnItems(QMenu& submenu, const std::vector<SearchOnItem>& items);

}  // namespace fernwick
