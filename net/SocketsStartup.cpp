#include "net/SocketsStartup.h"

namespace fernwick {

std::optional<SocketsVersion> PosixSocketsLayer::Start(SocketsVersion /*requested*/) {
    return SOCKETS_VERSION;
}

void PosixSocketsLayer::Release() {
    // Nothing was acquired.
}

bool StartSockets(SocketsLayer& layer) {
    const std::optional<SocketsVersion> granted = layer.Start(SOCKETS_VERSION);
    if (!granted) {
        return false;
    }
    if (*granted != SOCKETS_VERSION) {
        layer.Release();
        return false;
    }
    return true;
}

bool StartSockets() {
    PosixSocketsLayer posix;
    return StartSockets(posix);
}

}  // namespace fernwick
