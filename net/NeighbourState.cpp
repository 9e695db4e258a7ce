#include "net/NeighbourState.h"

#include <linux/neighbour.h>

namespace fernwick {

NeighbourVerdict JudgeNeighbour(std::uint16_t state, bool hasHardwareAddress) {
    constexpr std::uint16_t ANSWERED =
        NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE | NUD_PERMANENT;
    if ((state & ANSWERED) != 0 && hasHardwareAddress) {
        return NeighbourVerdict::Held;
    }
    return (state & NUD_FAILED) != 0 ? NeighbourVerdict::Free : NeighbourVerdict::Pending;
}

}  // namespace fernwick
