/*
 * Pins the text a user reads when a search or a configuration brings no answer. Each case writes
 * out by hand what is known of the network: the host's interfaces, those asked for, the address
 * the routing chose or its errno, the sends that failed and, in the last test, how many datagrams
 * were lost unread. ExplainEmptySearch and ExplainNoAnswer turn such facts into a first line
 * followed by indented causes. The texts are compared whole, but for one whose start alone is
 * checked, so the order of the causes counts as much as their wording.
 */
#include "cli/commands/EmptyResultExplanation.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "HostInterfaces.h"

namespace fernwick::test {
namespace {

// The pointer names what the user of each build has at hand.
const std::string FIREWALL_AND_MORE =
    "  A firewall on this PC must let in UDP replies from port 9999 to this program.\n"
    "  A VPN that captures broadcasts, or a router between this PC and the devices, keeps the "
#ifdef _WIN32
    "search from them: see \"Nothing found?\" in README.txt.\n";
#else
    "search from them: see NOTHING FOUND in man fernwick.\n";
#endif

// A cause appears only when the facts bear it out, while the first line and the firewall advice
// frame every case. Of LAPTOP's interfaces the suggestions leave out lo, eth1 without an address
// and eth2, which is down; --interface is followed by the first one left.
TEST(EmptyResultExplanation, ASearchThatFoundNothing) {
    // Both names hold sequences a terminal would act on. One stands in the failed send and the
    // other in the suggestion, so each place that prints a name has to escape it.
    const NetworkInterface LAN_OSC{"lan\x1B]0;x\x07", {0x0A500001}, true, false};  // 10.80.0.1
    const NetworkInterface LAN_CSI{"lan\x1B[2J", {0x0A510001}, true, false};       // 10.81.0.1
    const struct {
        const char* name;
        NetworkFacts facts;
        std::string causes;  // between the first line and the firewall
    } cases[] = {
        {"the routing chose the Wi-Fi",
         {LAPTOP, {}, {0xC0A80114, 0}, {}},
         "  The routing sends a broadcast by wlan0 (192.168.1.20).\n"
         "  Other IPv4 interfaces that are up: eth0 (10.78.0.1). Try --interface eth0, or "
         "--all-interfaces.\n"},
        {"by a second address of the cable",
         {LAPTOP, {}, {0x0A4E0002, 0}, {}},
         "  The routing sends a broadcast by eth0 (10.78.0.1).\n"
         "  Other IPv4 interfaces that are up: wlan0 (192.168.1.20). Try --interface wlan0, or "
         "--all-interfaces.\n"},
        {"no route, the send failed",
         {LAPTOP, {}, {std::nullopt, ENETUNREACH}, {{"", ENETUNREACH}}},
         "  The search could not be sent: Network is unreachable.\n"
         "  No route takes a broadcast (Network is unreachable): this PC has no default route.\n"
         "  IPv4 interfaces that are up: wlan0 (192.168.1.20), eth0 (10.78.0.1). Try --interface "
         "wlan0, or --all-interfaces.\n"},
        {"no network at all",
         {{LO}, {}, {std::nullopt, ENETUNREACH}, {{"", ENETUNREACH}}},
         "  The search could not be sent: Network is unreachable.\n"
         "  No route takes a broadcast (Network is unreachable): this PC has no default route.\n"
         "  No IPv4 interface but loopback is up: this PC is on no network.\n"},
        {"by the interface asked for",
         {LAPTOP, {ETH0}, {}, {}},
         "  The search went out by eth0 (10.78.0.1).\n"
         "  Other IPv4 interfaces that are up: wlan0 (192.168.1.20). Try --interface wlan0, or "
         "--all-interfaces.\n"},
        {"by all, one failing",
         {LAPTOP, {WLAN0, ETH0}, {}, {{"wlan0", EPERM}}},
         "  The search could not be sent by wlan0: Operation not permitted.\n"
         "  The search went out by eth0 (10.78.0.1).\n"
         "  No other IPv4 interface is up.\n"},
        {"names with control characters, shown escaped",
         {{LO, LAN_OSC, LAN_CSI}, {LAN_OSC}, {}, {{"lan\x1B]0;x\x07", EPERM}}},
         "  The search could not be sent by lan\\x1b]0;x\\x07: Operation not permitted.\n"
         "  Other IPv4 interfaces that are up: lan\\x1b[2J (10.81.0.1). Try --interface "
         "lan\\x1b[2J, or --all-interfaces.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExplainEmptySearch(c.facts),
                  "No device answered. What may be the cause:\n" + c.causes + FIREWALL_AND_MORE);
    }
}

TEST(EmptyResultExplanation, AConfigurationWithoutAnswer) {
    const MacAddress mac{0x00, 0x1A, 0x2B, 0x00, 0x01, 0x04};
    const std::string heading =
        "The device 00:1A:2B:00:01:04 did not answer the configuration. What may be the cause:\n";
    // Closes both explanations below, whatever causes come before it.
    const std::string lost =
        "  The request or its answer was lost on the way: a configuration is sent once, never "
        "repeated.\n"
        "  The device may be busy or restarting. Search again to see whether it took the "
        "configuration before you send it again.\n";
    // The routing had an address and no send failed, so nothing stands between the heading and the
    // lost datagram. Unlike a search, this text lists no other interfaces and gives no firewall
    // advice.
    EXPECT_EQ(ExplainNoAnswer({LAPTOP, {}, {0xC0A80114, 0}, {}}, mac, ConfigureAnswer::None),
              heading + lost);
    // The causes keep the order of events: the failed send, the new digest asked for, then the
    // loss.
    EXPECT_EQ(ExplainNoAnswer({LAPTOP, {ETH0}, {}, {{"eth0", ENETDOWN}}}, mac,
                              ConfigureAnswer::Negotiating),
              heading + "  The configuration could not be sent by eth0: Network is down.\n" +
                  "  The device asked for a new digest, and did not answer the configuration "
                  "sent again with it.\n" +
                  lost);
}

// Datagrams lost unread may have held the answers: said first, in place of
// blaming the devices, before the usual causes.
TEST(EmptyResultExplanation, DatagramsLostUnreadAreSaidInPlaceOfSilence) {
    const NetworkFacts facts{LAPTOP, {ETH0}, {}, {}, 12};
    // Has no line end, because a search goes on with "Search again." on the same line and a
    // configuration with the next cause.
    const std::string flooded =
        "  More datagrams came in at once than this program could take in, as when a host floods "
        "it.";
    EXPECT_EQ(ExplainEmptySearch(facts),
              "No answer was read, but answers may have been among the 12 datagrams that came in "
              "and were lost unread. What may be the cause:\n" +
                  flooded + " Search again.\n" +
                  "  The search went out by eth0 (10.78.0.1).\n"
                  "  Other IPv4 interfaces that are up: wlan0 (192.168.1.20). Try --interface "
                  "wlan0, or --all-interfaces.\n" +
                  FIREWALL_AND_MORE);
    // A count of 1 checks the singular, "1 datagram that came in and was lost", against the plural
    // of the 12 above.
    const std::string configure =
        ExplainNoAnswer({LAPTOP, {}, {0xC0A80114, 0}, {}, 1},
                        MacAddress{0x00, 0x1A, 0x2B, 0x00, 0x01, 0x04}, ConfigureAnswer::None);
    EXPECT_TRUE(configure.starts_with(
        "No answer of the device 00:1A:2B:00:01:04 was read, but its answer may have been among "
        "the 1 datagram that came in and was lost unread: it may have taken the configuration. "
        "What may be the cause:\n" +
        flooded + "\n  The request or its answer was lost on the way"))
        << configure;
}

}  // namespace
}  // namespace fernwick::test
