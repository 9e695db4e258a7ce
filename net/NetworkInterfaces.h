#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The host's network interfaces and the routing's choice for a broadcast, as
// the command line needs them to send by a chosen interface and to say where
// a search went. Asked of the system each time; nothing is sent.
namespace fernwick {

struct NetworkInterface {
    std::string name;
    std::vector<std::uint32_t> addresses;  // its IPv4 addresses, host byte order
    bool up = false;                       // switched on, with a link
    bool loopback = false;

    friend bool operator==(const NetworkInterface&, const NetworkInterface&) = default;
};

// Every interface of the host, each once, in the system's order; `error` (an
// errno value) when they cannot be listed.
struct InterfaceListing {
    std::vector<NetworkInterface> interfaces;
    int error = 0;
};
InterfaceListing ListInterfaces();

// The local address by which the routing would send a limited broadcast to
// `port` now, without sending it; without one, `error` says why (ENETUNREACH
// when no route takes it).
struct BroadcastRoute {
    std::optional<std::uint32_t> source;
    int error = 0;
};
BroadcastRoute RouteOfBroadcast(std::uint16_t port);

}  // namespace fernwick
