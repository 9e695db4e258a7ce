#pragma once

#include <cstdint>

namespace fernwick {

// What an entry of Linux's neighbour table says of its address.
enum class NeighbourVerdict {
    Held,     // a host answered with its hardware address (or one was set by hand)
    Free,     // resolution ended without an answer
    Pending,  // resolution still waits for one
};

// From the entry's state (NUD_... bits) and whether it holds a hardware
// address. An entry that answered once counts as held while the kernel
// checks it again (DELAY, PROBE) or keeps it unconfirmed (STALE).
NeighbourVerdict JudgeNeighbour(std::uint16_t state, bool hasHardwareAddress);

}  // namespace fernwick
