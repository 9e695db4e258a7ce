#pragma once

#include <chrono>

namespace fernwick {

// Timer 1's period on the steady clock: each Wait sleeps to the next 100 ms
// deadline after the previous one. A deadline missed (a slow tick, a pause
// between two exchanges) is not made up for: like a window timer, the clock
// then waits one period from now.
class TickClock {
  public:
    TickClock();
    void Wait();

  private:
    std::chrono::steady_clock::time_point m_deadline;
};

}  // namespace fernwick
