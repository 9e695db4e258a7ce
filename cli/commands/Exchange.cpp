/*
 * Paces and fires the locator's timer until the window stops ticking, then returns how far the
 * socket's loss count rose.
 */
#include "cli/commands/Exchange.h"

namespace fernwick {

std::uint64_t RunExchange(Locator& locator, const ConsoleWindow& window, const TickPace& pace,
                          const DatagramEndpoint& socket) {
    const std::uint64_t lostBefore = socket.LostDatagrams();
    while (window.Ticking()) {
        pace();
        locator.OnTimer();
    }
    return socket.LostDatagrams() - lostBefore;
}

}  // namespace fernwick
