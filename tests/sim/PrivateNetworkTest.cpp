/*
 * Checks the rule that decides from a list of network interfaces whether the simulator may run,
 * using hand-written lists, so the result doesn't depend on the machine's real interfaces.
 */
#include "sim/PrivateNetwork.h"

#include <gtest/gtest.h>

namespace fernwick::sim {
namespace {

// The fields are the name, the loopback flag and the driver, which is empty if unknown.
const NetworkInterface LOOPBACK{"lo", true, ""};
const NetworkInterface VETH_0{"v0", false, "veth"};
const NetworkInterface VETH_1{"v1", false, "veth"};

// Loopback is accepted by its flag and other interfaces by their driver, never by name: "v0" on
// r8169 is refused. An unknown driver counts as a refusal too.
TEST(PrivateNetworkTest, RunsOnlyAmongLoopbackVethAndBridges) {
    const struct {
        const char* name;
        std::vector<NetworkInterface> interfaces;
        // With several unsuitable interfaces, this is the first in list order.
        const char* refused;  // the interface the refusal names; none: it may run
    } cases[] = {
        {"sandbox", {LOOPBACK, VETH_0, VETH_1}, nullptr},
        {"no route", {LOOPBACK}, nullptr},
        {"bridged hosts", {LOOPBACK, {"br0", false, "bridge"}, VETH_0}, nullptr},
        {"loopback by its flag, not its name", {{"lo2", true, ""}}, nullptr},
        {"virtual machine's NIC", {LOOPBACK, {"eth0", false, "virtio_net"}}, "eth0 (virtio_net)"},
        {"physical NIC among veths",
         {VETH_0, {"enp3s0", false, "e1000e"}, VETH_1},
         "enp3s0 (e1000e)"},
        {"tap", {LOOPBACK, {"tap0", false, "tun"}}, "tap0 (tun)"},
        {"ifb", {LOOPBACK, VETH_0, {"ifb0", false, "ifb"}}, "ifb0 (ifb)"},
        {"no ethtool answer", {LOOPBACK, {"wg0", false, ""}}, "wg0 (driver unknown)"},
        {"name of a veth on another driver", {{"v0", false, "r8169"}}, "v0 (r8169)"},
        {"first of several named",
         {{"eth0", false, "virtio_net"}, {"ifb0", false, "ifb"}},
         "eth0 (virtio_net)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = RefusalToRun(c.interfaces);
        if (c.refused == nullptr) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            // The whole message is compared, so a change to its wording has to be made here as
            // well.
            EXPECT_EQ(refusal, "refusing to run: interface " + std::string(c.refused) +
                                   " is on this network; run it inside a private network "
                                   "namespace, e.g. tests/support/netns-sandbox.sh");
        }
    }
}

}  // namespace
}  // namespace fernwick::sim
