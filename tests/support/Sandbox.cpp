#include "support/Sandbox.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

namespace fernwick::test {
namespace {

constexpr std::string_view TOOL_INTERFACE = "v0";
constexpr std::string_view TOOL_ADDRESS = "10.77.0.1";

struct Interfaces {
    std::set<std::string> names;
    bool toolAddressOnV0 = false;
};

std::optional<Interfaces> ListInterfaces() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return std::nullopt;
    }
    Interfaces found;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        found.names.insert(entry->ifa_name);
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            entry->ifa_name != TOOL_INTERFACE) {
            continue;
        }
        char text[INET_ADDRSTRLEN];
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
        found.toolAddressOnV0 = found.toolAddressOnV0 || text == TOOL_ADDRESS;
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

std::optional<std::string> WhyNotInside(Sandbox sandbox) {
    const std::optional<Interfaces> interfaces = ListInterfaces();
    if (!interfaces) {
        return std::string("cannot list the network interfaces: ") + std::strerror(errno);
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
