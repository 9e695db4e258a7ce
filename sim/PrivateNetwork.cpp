/*
 * Decides from a list of interfaces whether the simulator may run, and refuses at the first one
 * that is not private.
 */
#include "sim/PrivateNetwork.h"

namespace fernwick::sim {
namespace {

// An unknown driver is an empty string and matches neither name, so such an interface counts as
// private only when it is loopback.
bool IsPrivate(const NetworkInterface& interface) {
    return interface.isLoopback || interface.driver == "veth" || interface.driver == "bridge";
}

}  // namespace

std::optional<std::string> RefusalToRun(const std::vector<NetworkInterface>& interfaces) {
    for (const auto& interface : interfaces) {
        if (!IsPrivate(interface)) {
            const std::string driver =
                interface.driver.empty() ? "driver unknown" : interface.driver;
            return "refusing to run: interface " + interface.name + " (" + driver +
                   ") is on this network; run it inside a private network namespace, e.g. "
                   "tests/support/netns-sandbox.sh";
        }
    }
    return std::nullopt;
}

}  // namespace fernwick::sim
