#include "support/Sandbox.h"

#include <cstdio>
#include <cstdlib>

#include "support/SandboxInterfaces.h"

namespace fernwick::test {

std::optional<std::string> WhyNotInside(Sandbox sandbox) {
    std::string error;
    const std::optional<Interfaces> interfaces = ListInterfaces(error);
    if (!interfaces) {
        return "cannot list the network interfaces: " + error;
    }
    const bool routed = sandbox == Sandbox::Routed;
    const std::set<std::string> expected =
        routed ? std::set<std::string>{"lo", "v0", "v1"} : std::set<std::string>{"lo"};
    if (interfaces->names == expected && (!routed || interfaces->toolAddressOnV0)) {
        return std::nullopt;
    }
    std::string seen;
    for (const std::string& name : interfaces->names) {
        seen += " " + name;
    }
    return std::string("not inside the private network namespace of netns-sandbox.sh") +
           (routed ? "" : " --no-route") + " (interfaces here:" + seen +
           "); this test sends datagrams and runs only there: run it through ctest";
}

void RequireSandbox(Sandbox sandbox) {
    const std::optional<std::string> why = WhyNotInside(sandbox);
    if (!why) {
        return;
    }
    // Ends the whole process, not only the calling function: a skip or a
    // failed assertion would let the test go on and open its sockets on the
    // host's network. 77 is the skip code ctest is told about.
    const bool expected = std::getenv("FERNWICK_EXPECT_SANDBOX") != nullptr;
    std::fprintf(stderr, "%s: %s\n", expected ? "FAILED" : "SKIPPED", why->c_str());
    std::fflush(stderr);
    std::_Exit(expected ? 1 : 77);
}

}  // namespace fernwick::test
