#include "support/Sandbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "net/ErrorText.h"
#include "net/NetworkInterfaces.h"

namespace fernwick::test {

// The interfaces that a socket of this process would use, from the
// platform's listing: getifaddrs() on POSIX; on Windows the IP Helper's, which
// under Wine reports the wineserver's interfaces, where the sockets really are.
std::optional<std::string> WhyNotInside(Sandbox sandbox) {
    const InterfaceListing listing = fernwick::ListInterfaces();
    if (listing.error != 0) {
        return "cannot list the network interfaces: " + ErrorText(listing.error);
    }
    std::set<std::string> names;
    bool toolAddressOnV0 = false;  // 10.77.0.1 is an address of v0
    for (const NetworkInterface& listed : listing.interfaces) {
        names.insert(listed.name);
        const auto& addresses = listed.addresses;
        toolAddressOnV0 =
            toolAddressOnV0 || (listed.name == "v0" && std::find(addresses.begin(), addresses.end(),
                                                                 0x0A4D0001U) != addresses.end());
    }
    const bool routed = sandbox != Sandbox::NoRoute;
    std::set<std::string> expected =
        routed ? std::set<std::string>{"lo", "v0", "v1"} : std::set<std::string>{"lo"};
    if (sandbox == Sandbox::Segment) {
        expected.insert({"lan0", "lan1"});
    }
    if (names == expected && (!routed || toolAddressOnV0)) {
        return std::nullopt;
    }
    std::string seen;
    for (const std::string& name : names) {
        seen += " " + name;
    }
    const char* shape = sandbox == Sandbox::Routed    ? ""
                        : sandbox == Sandbox::NoRoute ? " --no-route"
                                                      : " with netns-segment.sh";
    return std::string("not inside the private network namespace of netns-sandbox.sh") + shape +
           " (interfaces here:" + seen +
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
