#include <winsock2.h>

#include <algorithm>
#include <thread>

#include "net/SocketReadiness.h"

namespace fernwick {

bool WaitUntilReadable(std::span<const SocketHandle> sockets, std::chrono::milliseconds timeout) {
    if (sockets.empty()) {
        // Winsock's select() refuses an empty set instead of waiting.
        std::this_thread::sleep_for(timeout);
        return false;
    }
    // A set takes FD_SETSIZE (64) sockets, more than the interfaces a command
    // sends by; the drain that follows a wake reads every socket anyway.
    fd_set readable;
    FD_ZERO(&readable);
    for (const SocketHandle socket :
         sockets.first(std::min<std::size_t>(sockets.size(), FD_SETSIZE))) {
        FD_SET(static_cast<SOCKET>(socket), &readable);
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    timeval wait{static_cast<long>(seconds.count()),
                 static_cast<long>(std::chrono::microseconds(timeout - seconds).count())};
    // Winsock ignores the first argument.
    return ::select(0, &readable, nullptr, nullptr, &wait) > 0;
}

}  // namespace fernwick
