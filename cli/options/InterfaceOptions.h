#pragma once

#include <string>
#include <variant>
#include <vector>

#include "net/InterfaceChoice.h"

namespace fernwick {

// --interface NAME (any number of times) and --all-interfaces: the
// interfaces to send by instead of the routing's choice.
using InterfaceOptions = InterfaceChoice;

// The interfaces of `host` that `options` ask for, each once, in the order
// given (--all-interfaces: SearchableInterfaces). Or the usage error, which
// names the option, the interface and what is wrong with it, and the
// interfaces that would do.
std::variant<std::vector<NetworkInterface>, std::string> ChooseInterfaces(
    const InterfaceOptions& options, const std::vector<NetworkInterface>& host);

}  // namespace fernwick
