#pragma once

#include <optional>
#include <string>

namespace fernwick::test {

// The private network namespaces that tests/support/netns-sandbox.sh makes.
enum class Sandbox {
    Routed,   // lo and the veth pair v0/v1, 10.77.0.1 on v0, a default route
    NoRoute,  // lo only (--no-route): every send to the segment fails
};

// Why this process is not inside `sandbox`, or nothing when it is. Judged by
// the interfaces alone: with none but lo and the sandbox's own veth pair in
// sight, no datagram can leave the machine.
std::optional<std::string> WhyNotInside(Sandbox sandbox);

// Comes first in every test that opens a socket. Outside the sandbox the test
// is skipped, or failed when FERNWICK_EXPECT_SANDBOX says that ctest meant to
// run it inside one (a sandbox that changed shape must not pass as a skip).
void RequireSandbox(Sandbox sandbox);

}  // namespace fernwick::test
