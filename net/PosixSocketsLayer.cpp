/*
 * Grants SOCKETS_VERSION whatever is requested, so the shared version check succeeds on this
 * layer.
 */
#include "net/SocketsStartup.h"

namespace fernwick {

std::optional<SocketsVersion> PosixSocketsLayer::Start(SocketsVersion /*requested*/) {
    return SOCKETS_VERSION;
}

void PosixSocketsLayer::Release() {
    // Nothing was acquired.
}

bool StartSockets() {
    PosixSocketsLayer posix;
    return StartSockets(posix);
}

}  // namespace fernwick
