#pragma once

#include <string>
#include <vector>

#include "net/NetworkInterfaces.h"

namespace fernwick {

// The interfaces to search on: where the routing sends a broadcast (neither
// names nor all), every interface that can carry a search, or the interfaces
// named.
struct InterfaceChoice {
    std::vector<std::string> names;
    bool all = false;

    bool RoutingChooses() const { return names.empty() && !all; }

    friend bool operator==(const InterfaceChoice&, const InterfaceChoice&) = default;
};

// The interfaces a search can go out by: up, with an IPv4 address, not
// loopback; in the host's order.
std::vector<NetworkInterface> SearchableInterfaces(const std::vector<NetworkInterface>& host);

// Why `interface` cannot carry a search ("the interface is down"), or
// nothing when it can.
std::string WhyUnfit(const NetworkInterface& interface);

// "lan0 (10.78.0.1), lan1 (10.79.0.1)": the interfaces with their first
// IPv4 address, as the messages name them. A name may hold any control
// character, which the messages show escaped (EscapeUtf8Controls).
std::string NameInterfaces(const std::vector<NetworkInterface>& interfaces);

// The searchable interfaces of `host` that `choice` takes, each once: all of
// them, or those named that can carry a search, in the order named. None for
// the routing's choice, and none when every interface named is gone or unfit,
// whereupon the search goes where the routing sends it.
std::vector<NetworkInterface> AvailableChoice(const InterfaceChoice& choice,
                                              const std::vector<NetworkInterface>& host);

}  // namespace fernwick
