#pragma once

#include <string>

#include "net/InterfaceChoice.h"

namespace fernwick {

// A choice of the "Search on" submenu as the user's settings keep it, two
// texts: `kind`, "routing", "all" or "interface", and the interface's name
// for the last. A choice of several interfaces (a start-up's, for one run)
// is never kept.
struct KeptChoice {
    std::string kind;
    std::string name;

    friend bool operator==(const KeptChoice&, const KeptChoice&) = default;
};

KeptChoice KeepingOf(const InterfaceChoice& choice);
// Settings never written, or written by another version, mean the routing.
InterfaceChoice ChoiceOfKept(const KeptChoice& kept);

}  // namespace fernwick
