/*
 * Paces a loop by advancing one stored deadline, so work done between two waits does not lengthen
 * the period.
 */
#include "cli/TickClock.h"

#include <thread>

#include "locator/Locator.h"

namespace fernwick {

TickClock::TickClock() : m_deadline(std::chrono::steady_clock::now()) {}

void TickClock::Wait() {
    const auto now = std::chrono::steady_clock::now();
    m_deadline += Locator::TICK_PERIOD;
    // Deadline 500 ms, now 730: 600 has passed, so the next is 830.
    if (m_deadline < now) {
        m_deadline = now + Locator::TICK_PERIOD;
    }
    std::this_thread::sleep_until(m_deadline);
}

}  // namespace fernwick
