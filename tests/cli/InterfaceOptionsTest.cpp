/*
 * Checks how --interface and --all-interfaces are turned into the interfaces to send by.
 * ChooseInterfaces gets the options and a made-up list of the host's interfaces, and returns
 * either the chosen ones or a message saying why there are none. With neither option set,
 * RoutingChooses tells that the choice is left to the routing.
 */
#include "cli/options/InterfaceOptions.h"

#include <gtest/gtest.h>

#include "HostInterfaces.h"

namespace fernwick::test {
namespace {

using Chosen = std::variant<std::vector<NetworkInterface>, std::string>;

// Named interfaces come in the order given, --all-interfaces in the host's order. One bad name
// spoils the whole choice: eth0 with the unknown eth7 gives only the message.
TEST(InterfaceOptions, TheInterfacesAskedForOrWhyNot) {
    const std::vector<NetworkInterface> onlyLoopback = {LO};
    // The host's interface and the name asked for both hold control characters, so the message
    // must escape the user's input as well as the host's names.
    const NetworkInterface ESCAPED{"lan\x1B]0;x\x07", {0x0A500001}, true, false};  // 10.80.0.1
    const struct {
        const char* name;
        InterfaceOptions options;
        std::vector<NetworkInterface> host;
        Chosen expected;
    } cases[] = {
        {"one", {{"eth0"}, false}, LAPTOP, std::vector{ETH0}},
        {"in the order given, each once",
         {{"eth0", "wlan0", "eth0"}, false},
         LAPTOP,
         std::vector{ETH0, WLAN0}},
        {"loopback when named", {{"lo"}, false}, LAPTOP, std::vector{LO}},
        {"all: up, with an address, not loopback", {{}, true}, LAPTOP, std::vector{WLAN0, ETH0}},
        {"unknown",
         {{"eth0", "eth7"}, false},
         LAPTOP,
         "--interface eth7: there is no such interface. IPv4 interfaces that are up: "
         "wlan0 (192.168.1.20), eth0 (10.78.0.1)."},
        {"down",
         {{"eth2"}, false},
         LAPTOP,
         "--interface eth2: the interface is down. IPv4 interfaces that are up: "
         "wlan0 (192.168.1.20), eth0 (10.78.0.1)."},
        {"without an address",
         {{"eth1"}, false},
         LAPTOP,
         "--interface eth1: the interface has no IPv4 address. IPv4 interfaces that are up: "
         "wlan0 (192.168.1.20), eth0 (10.78.0.1)."},
        {"unknown, nothing up",
         {{"eth0"}, false},
         onlyLoopback,
         "--interface eth0: there is no such interface. No IPv4 interface but loopback is up."},
        {"named with a control character, shown escaped",
         {{"eth\x1B[2J"}, false},
         {LO, ESCAPED},
         "--interface eth\\x1b[2J: there is no such interface. IPv4 interfaces that are up: "
         "lan\\x1b]0;x\\x07 (10.80.0.1)."},
        {"all, nothing up",
         {{}, true},
         onlyLoopback,
         "--all-interfaces: no IPv4 interface but loopback is up."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing variants also checks which alternative came back, a list or a message.
        EXPECT_EQ(ChooseInterfaces(c.options, c.host), c.expected);
    }
}

TEST(InterfaceOptions, WithNeitherOptionTheRoutingChooses) {
    EXPECT_TRUE(InterfaceOptions{}.RoutingChooses());
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_FALSE((InterfaceOptions{{"eth0"}, false}.RoutingChooses()));
    EXPECT_FALSE((InterfaceOptions{{}, true}.RoutingChooses()));
}

}  // namespace
}  // namespace fernwick::test
