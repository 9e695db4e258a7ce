#pragma once

#include <chrono>

#include "net/ReceiveQueue.h"

namespace fernwick {

// Timer 1's period on the steady clock: each Wait waits for the next 100 ms
// deadline after the previous one, and meanwhile drains `queue` whenever one
// of its sockets is readable, so that no burst between two ticks overruns the
// system's receive queue. A deadline missed (a slow tick, a pause between two
// exchanges) is not made up for: like a window timer, the clock then waits
// one period from now.
class TickClock {
  public:
    explicit TickClock(ReceiveQueue& queue);
    void Wait();

  private:
    ReceiveQueue& m_queue;
    std::chrono::steady_clock::time_point m_deadline;
};

}  // namespace fernwick
