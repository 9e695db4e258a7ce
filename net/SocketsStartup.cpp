/*
 * Checks the granted version after the start; a failed start has nothing to release, a mismatch
 * does.
 */
#include "net/SocketsStartup.h"

namespace fernwick {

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

}  // namespace fernwick
