#pragma once

#include <optional>
#include <string>

namespace fernwick::test {

// The private network namespaces that tests/support/netns-sandbox.sh makes.
enum class Sandbox {
    Routed,   // lo and the veth pair v0/v1, 10.77.0.1 on v0, a default route
    NoRoute,  // lo only (--no-route): every send to the segment fails
    Segment,  // Routed, and the links lan0 and lan1 of netns-segment.sh to a second segment
};

// Why this process is not inside `sandbox`, or nothing when it is. Judged by
// the interfaces alone: with none but lo and the sandbox's own veth pair in
// sight, no datagram can leave the machine.
std::optional<std::string> WhyNotInside(Sandbox sandbox);

// Comes before any socket is opened. Outside the sandbox it ends the whole
// test program at once: with exit code 77, which ctest reports as a skip, or
// with 1 when FERNWICK_EXPECT_SANDBOX says that ctest meant to run it inside
// one (a sandbox that changed shape must not pass as a skip).
void RequireSandbox(Sandbox sandbox);

}  // namespace fernwick::test
