#pragma once

#include <vector>

#include "desktop/menus/MenuChoice.h"
#include "net/InterfaceChoice.h"
#include "net/NetworkInterfaces.h"

namespace fernwick {

// One entry of the "Search on" submenu, with the interfaces it chooses.
using SearchOnItem = MenuItem<InterfaceChoice>;

// The submenu for `chosen` on a host with the interfaces `host`, built anew
// each time it opens: the routing's entry, All interfaces, one entry per
// interface that can carry a search ("lan0 (10.78.0.1)"), and, checked but
// disabled, each interface chosen that is gone or unfit ("lan9 (gone)",
// "eth0 (down)"). The
// entries of `chosen` are checked; with nothing of it left, the search goes
// where the routing sends it, whose entry stays unchecked so that the gone
// choice is what the menu shows.
std::vector<SearchOnItem> SearchOnItems(const InterfaceChoice& chosen,
                                        const std::vector<NetworkInterface>& host);

// A window's choice of the interfaces to search on, built on the host's
// interfaces as the submenu opens.
using SearchOnChoice = MenuChoice<InterfaceChoice, std::vector<NetworkInterface>>;

}  // namespace fernwick
