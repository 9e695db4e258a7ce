// The host's interfaces and the broadcast's route on Windows: the IP Helper's
// adapter list, and the routing asked through Winsock as on POSIX.
#include <winsock2.h>
// after winsock2.h, which it needs
#include <iphlpapi.h>

#include <cerrno>
#include <vector>

#include "net/NetworkInterfaces.h"
#include "net/WindowsAdapters.h"
#include "net/WindowsText.h"
#include "net/WinsockErrors.h"

namespace fernwick {
namespace {

int ErrnoFromSystem(ULONG error) {
    switch (error) {
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_BUFFER_OVERFLOW:
            return ENOMEM;
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        default:
            return EIO;
    }
}

}  // namespace

// Each adapter under its friendly name, the one its user knows it by ("Ethernet",
// "Wi-Fi"; Wine gives the Linux names), which --interface takes.
InterfaceListing ListInterfaces() {
    std::vector<unsigned char> buffer;
    const ULONG result = ListAdapters(buffer);
    if (result == ERROR_NO_DATA) {
        return {};
    }
    if (result != ERROR_SUCCESS) {
        return {{}, ErrnoFromSystem(result)};
    }
    InterfaceListing listing;
    for (const auto* adapter = FirstAdapter(buffer); adapter != nullptr; adapter = adapter->Next) {
        NetworkInterface& listed = listing.interfaces.emplace_back();
        listed.name = Utf8FromWide(adapter->FriendlyName);
        listed.up = adapter->OperStatus == IfOperStatusUp;
        listed.loopback = adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
        for (const auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
             unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            if (address != nullptr && address->sa_family == AF_INET) {
                listed.addresses.push_back(
                    ::ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
            }
        }
    }
    return listing;
}

BroadcastRoute RouteOfBroadcast(std::uint16_t port) {
    // Connecting a datagram socket asks the routing for the way, as a send
    // would, and sends nothing.
    const SOCKET socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket == INVALID_SOCKET) {
        return {std::nullopt, ErrnoFromWinsock(::WSAGetLastError())};
    }
    BroadcastRoute route;
    const BOOL enable = TRUE;
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = ::htonl(INADDR_BROADCAST);
    destination.sin_port = ::htons(port);
    sockaddr_in local{};
    int length = sizeof local;
    if (::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&enable),
                     sizeof enable) != 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&destination), sizeof destination) !=
            0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        route.error = ErrnoFromWinsock(::WSAGetLastError());
    } else {
        route.source = ::ntohl(local.sin_addr.s_addr);
    }
    ::closesocket(socket);
    return route;
}

}  // namespace fernwick
