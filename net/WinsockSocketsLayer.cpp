/*
 * Wraps WSAStartup and WSACleanup for the sockets layer, so each successful Start needs one
 * Release.
 */
#include "net/WinsockSocketsLayer.h"

#include <winsock2.h>

namespace fernwick {

std::optional<SocketsVersion> WinsockSocketsLayer::Start(SocketsVersion requested) {
    WSADATA data{};
    // The major number goes in the low byte: 2.1 becomes 0x0102.
    const WORD version = MAKEWORD(requested.major, requested.minor);
    if (::WSAStartup(version, &data) != 0) {
        return std::nullopt;  // nothing started, nothing to clean up
    }
    return SocketsVersion{LOBYTE(data.wVersion), HIBYTE(data.wVersion)};
}

void WinsockSocketsLayer::Release() {
    ::WSACleanup();
}

bool StartSockets() {
    WinsockSocketsLayer winsock;
    return StartSockets(winsock);
}

}  // namespace fernwick
