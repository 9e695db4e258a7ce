#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace fernwick::sim {

using Datagram = std::vector<std::uint8_t>;

// The simulator's time: answers fall due and restarts end on it.
using Clock = std::chrono::steady_clock;

// Where a device sends its answer: back to the requester's address and port,
// or to 255.255.255.255 at the requester's port, as some devices do.
enum class ReplyRoute { TO_SENDER, BROADCAST };

// One datagram to send in answer to a request.
struct Reply {
    Datagram bytes;
    ReplyRoute route = ReplyRoute::TO_SENDER;
    // The device's own address (first octet most significant); none: the
    // system's default source address.
    std::optional<std::uint32_t> source;
    std::chrono::milliseconds delay{0};
    // False for a datagram that leaves as soon as it is due, however close
    // behind the one before, as in a burst.
    bool paced = true;
};

}  // namespace fernwick::sim
