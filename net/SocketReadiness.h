#pragma once

#include <chrono>
#include <span>

#include "net/DatagramEndpoint.h"

namespace fernwick {

// Waits until one of `sockets` has a datagram to read, or `timeout` has
// passed; true when one has. Without sockets it waits out the time. An
// interrupted or failed wait returns false early: the caller, which waits
// for a deadline, waits again for what is left.
bool WaitUntilReadable(std::span<const SocketHandle> sockets, std::chrono::milliseconds timeout);

}  // namespace fernwick
