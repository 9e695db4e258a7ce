#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/InterfaceChoice.h"
#include "net/NetworkInterfaces.h"

namespace fernwick {

// One entry of the "Search on" submenu, as both toolkits show it.
struct SearchOnItem {
    std::string text;  // UTF-8, with '&' doubled where the toolkit would take it for a mnemonic
    unsigned command = 0;
    bool checked = false;
    bool enabled = true;
    InterfaceChoice choice;  // what choosing it keeps

    friend bool operator==(const SearchOnItem&, const SearchOnItem&) = default;
};

// The submenu for `chosen` on a host with the interfaces `host`, built anew
// each time it opens: the routing's entry, All interfaces, one entry per
// interface that can carry a search ("lan0 (10.78.0.1)"), and, checked but
// disabled, each interface chosen that is gone or unfit ("lan9 (gone)"). The
// entries of `chosen` are checked; with nothing of it left, the search goes
// where the routing sends it, whose entry stays unchecked so that the gone
// choice is what the menu shows.
std::vector<SearchOnItem> SearchOnItems(const InterfaceChoice& chosen,
                                        const std::vector<NetworkInterface>& host);

// The choice of the entry of `items` with `command`, when it is one of them
// and enabled.
std::optional<InterfaceChoice> ChoiceOfCommand(const std::vector<SearchOnItem>& items,
                                               unsigned command);

}  // namespace fernwick
