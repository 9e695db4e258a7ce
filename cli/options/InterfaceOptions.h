#pragma once

#include <string>
#include <variant>
#include <vector>

#include "net/NetworkInterfaces.h"

namespace fernwick {

// --interface NAME (any number of times) and --all-interfaces: the
// interfaces to send by instead of the routing's choice.
struct InterfaceOptions {
    std::vector<std::string> names;
    bool all = false;

    bool RoutingChooses() const { return names.empty() && !all; }

    friend bool operator==(const InterfaceOptions&, const InterfaceOptions&) = default;
};

// The interfaces a search can go out by: up, with an IPv4 address, not
// loopback; in the host's order.
std::vector<NetworkInterface> SearchableInterfaces(const std::vector<NetworkInterface>& host);

// "lan0 (10.78.0.1), lan1 (10.79.0.1)": the interfaces with their first
// IPv4 address, as the messages name them. A name may hold any control
// character, which the messages show escaped (EscapeUtf8Controls), as they
// show a name given with --interface.
std::string NameInterfaces(const std::vector<NetworkInterface>& interfaces);

// The interfaces of `host` that `options` ask for, each once, in the order
// given (--all-interfaces: SearchableInterfaces). Or the usage error, which
// names the option, the interface and what is wrong with it, and the
// interfaces that would do.
std::variant<std::vector<NetworkInterface>, std::string> ChooseInterfaces(
    const InterfaceOptions& options, const std::vector<NetworkInterface>& host);

}  // namespace fernwick
