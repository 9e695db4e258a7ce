#include <poll.h>

#include <thread>
#include <vector>

#include "net/SocketReadiness.h"

namespace fernwick {

bool WaitUntilReadable(std::span<const SocketHandle> sockets, std::chrono::milliseconds timeout) {
    if (sockets.empty()) {
        std::this_thread::sleep_for(timeout);
        return false;
    }
    std::vector<pollfd> watched;
    watched.reserve(sockets.size());
    for (const SocketHandle socket : sockets) {
        watched.push_back({static_cast<int>(socket), POLLIN, 0});
    }
    return ::poll(watched.data(), watched.size(), static_cast<int>(timeout.count())) > 0;
}

}  // namespace fernwick
