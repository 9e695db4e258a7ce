// The states of Linux's neighbour table, and what each says of an address.
#include "net/NeighbourState.h"

#include <gtest/gtest.h>
#include <linux/neighbour.h>

namespace fernwick {
namespace {

// Neither argument settles the verdict alone: NUD_REACHABLE is Held with a hardware address but
// Pending without one, and NUD_NOARP stays Pending even with one. NUD_FAILED is Free both ways, so
// an old hardware address left in the entry does not count as an answer.
TEST(NeighbourState, AnEntryHoldsItsAddressOnlyOnceAHostAnsweredWithItsHardwareAddress) {
    using Verdict = NeighbourVerdict;
    const struct {
        const char* name;
        std::uint16_t state;
        bool hardware;
        Verdict expected;
    } cases[] = {
        {"reachable", NUD_REACHABLE, true, Verdict::Held},
        {"stale", NUD_STALE, true, Verdict::Held},
        {"checked again after use", NUD_DELAY, true, Verdict::Held},
        {"probed again", NUD_PROBE, true, Verdict::Held},
        {"set by hand", NUD_PERMANENT, true, Verdict::Held},
        {"reachable without a hardware address", NUD_REACHABLE, false, Verdict::Pending},
        {"no ARP on its link", NUD_NOARP, true, Verdict::Pending},
        {"resolving", NUD_INCOMPLETE, false, Verdict::Pending},
        {"just made", NUD_NONE, false, Verdict::Pending},
        {"unanswered", NUD_FAILED, false, Verdict::Free},
        {"unanswered, its old address kept", NUD_FAILED, true, Verdict::Free},
    };
    for (const auto& c : cases) {
        // All rows share one expectation, so the trace tells which row failed; EXPECT_EQ lets the
        // rows after it still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JudgeNeighbour(c.state, c.hardware), c.expected);
    }
}

}  // namespace
}  // namespace fernwick
