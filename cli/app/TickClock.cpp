#include "cli/app/TickClock.h"

#include "locator/Locator.h"
#include "net/SocketReadiness.h"

namespace fernwick {

TickClock::TickClock(ReceiveQueue& queue)
    : m_queue(queue), m_deadline(std::chrono::steady_clock::now()) {}

void TickClock::Wait() {
    auto now = std::chrono::steady_clock::now();
    m_deadline += Locator::TICK_PERIOD;
    if (m_deadline < now) {
        m_deadline = now + Locator::TICK_PERIOD;
    }
    const auto sockets = m_queue.Sockets();
    while (now < m_deadline) {
        // Rounded up, so that the wait never ends just short of the deadline
        // and spins there.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - now);
        if (WaitUntilReadable(sockets, left)) {
            m_queue.Drain();
        }
        now = std::chrono::steady_clock::now();
    }
}

}  // namespace fernwick
