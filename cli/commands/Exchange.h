#pragma once

#include <cstdint>
#include <functional>

#include "cli/commands/ConsoleWindow.h"
#include "locator/Locator.h"
#include "net/DatagramEndpoint.h"

namespace fernwick {

// Waits until the next tick of timer 1 is due; see TickClock.h.
using TickPace = std::function<void()>;

// Timer 1 on a console: the ticks of one exchange, until it stops the timer.
// The datagrams lost unread meanwhile.
std::uint64_t RunExchange(Locator& locator, const ConsoleWindow& window, const TickPace& pace,
                          const DatagramEndpoint& socket);

}  // namespace fernwick
