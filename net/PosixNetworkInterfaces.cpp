#include "net/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "net/AddressLabel.h"

namespace fernwick {

InterfaceListing ListInterfaces() {
    ifaddrs* first = nullptr;
    if (::getifaddrs(&first) != 0) {
        return {{}, errno};
    }
    // One entry per address family and address: an interface without an IPv4
    // address still has its link-layer entry, so every one is seen.
    InterfaceListing listing;
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        const std::string device = DeviceOfAddressName(entry->ifa_name);
        auto known = std::find_if(
            listing.interfaces.begin(), listing.interfaces.end(),
            [&](const NetworkInterface& interface) { return interface.name == device; });
        if (known == listing.interfaces.end()) {
            NetworkInterface interface;
            interface.name = device;
            interface.up =
                (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
            interface.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
            known = listing.interfaces.insert(listing.interfaces.end(), std::move(interface));
        }
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
            known->addresses.push_back(
                ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr));
        }
    }
    ::freeifaddrs(first);
    return listing;
}

BroadcastRoute RouteOfBroadcast(std::uint16_t port) {
    // Connecting a datagram socket asks the routing for the way, as a send
    // would, and sends nothing.
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return {std::nullopt, errno};
    }
    BroadcastRoute route;
    const int enable = 1;
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    destination.sin_port = htons(port);
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // The order matters: without SO_BROADCAST the connect is refused, and only after it does
    // getsockname() have the chosen address. The chain stops at the first failure, so errno
    // belongs to that step.
    if (::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable) != 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&destination), sizeof destination) !=
            0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        route.error = errno;
    } else {
        route.source = ntohl(local.sin_addr.s_addr);
    }
    ::close(socket);
    return route;
}

}  // namespace fernwick
