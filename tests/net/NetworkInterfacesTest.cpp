// Over the real system, and only inside a private network namespace: the
// sandbox has lo, and v0 (10.77.0.1, the default route) with its peer v1,
// which has no address; --no-route leaves lo alone. Under Wine the same
// interfaces, as the wineserver's namespace has them, by the IP Helper.
#include "net/NetworkInterfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "Peer.h"
#include "net/PlatformEndpoint.h"
#include "net/SocketsStartup.h"
#include "protocol/RecordLayout.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using test::Peer;
using test::RequireSandbox;
using test::Sandbox;

constexpr std::uint32_t TOOL_ADDRESS = 0x0A4D0001;  // 10.77.0.1
constexpr std::uint32_t LOOPBACK = 0x7F000001;      // 127.0.0.1

const NetworkInterface* Find(const std::vector<NetworkInterface>& interfaces,
                             const std::string& name) {
    const auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                    [&](const NetworkInterface& i) { return i.name == name; });
    return found == interfaces.end() ? nullptr : &*found;
}

class InSandbox : public testing::Test {
  protected:
    void SetUp() override {
        RequireSandbox(Sandbox::Routed);
        ASSERT_TRUE(StartSockets());
    }
};

TEST_F(InSandbox, EveryInterfaceIsListedOnceWithItsStateAndAddresses) {
    const InterfaceListing listing = ListInterfaces();
    ASSERT_EQ(listing.error, 0);
    EXPECT_EQ(listing.interfaces.size(), 3U);
    const struct {
        const char* name;
        NetworkInterface expected;
    } cases[] = {
        {"lo", {"lo", {LOOPBACK}, true, true}},
        {"v0", {"v0", {TOOL_ADDRESS}, true, false}},
        {"v1", {"v1", {}, true, false}},  // up, but without an IPv4 address
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NetworkInterface* found = Find(listing.interfaces, c.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, c.expected);
    }
}

#ifndef _WIN32
// A second address on v0 under the label "v0:1", as an ifconfig alias is
// made, for the life of one test.
class LabelledAddress {
  public:
    LabelledAddress() { added = std::system("ip addr add 10.77.0.9/16 dev v0 label v0:1") == 0; }
    ~LabelledAddress() {
        if (added) {
            std::system("ip addr del 10.77.0.9/16 dev v0 label v0:1");
        }
    }
    LabelledAddress(const LabelledAddress&) = delete;
    LabelledAddress& operator=(const LabelledAddress&) = delete;
    bool added = false;
};

// The label names no device that a socket could be tied to.
TEST_F(InSandbox, AnAddressUnderALabelIsOneMoreOfItsDevice) {
    const LabelledAddress alias;
    ASSERT_TRUE(alias.added);
    const InterfaceListing listing = ListInterfaces();
    ASSERT_EQ(listing.error, 0);
    EXPECT_EQ(listing.interfaces.size(), 3U);
    EXPECT_EQ(Find(listing.interfaces, "v0:1"), nullptr);
    const NetworkInterface* v0 = Find(listing.interfaces, "v0");
    ASSERT_NE(v0, nullptr);
    EXPECT_EQ(v0->addresses, (std::vector<std::uint32_t>{TOOL_ADDRESS, 0x0A4D0009}));
    for (const NetworkInterface& interface : listing.interfaces) {
        SCOPED_TRACE(interface.name);
        PlatformEndpoint tool;
        EXPECT_TRUE(tool.Create(interface)) << tool.LastError();
    }
}
#endif

TEST_F(InSandbox, TheBroadcastRouteIsThatOfTheDefaultRoute) {
    const BroadcastRoute route = RouteOfBroadcast(DEVICE_PORT);
    EXPECT_EQ(route.source, TOOL_ADDRESS);
    EXPECT_EQ(route.error, 0);
}

// That the broadcast leaves by the interface tied to, with no route to it,
// and that what comes back by it is read, needs a second segment beside the
// sandbox's: the scenario faults.search-interfaces shows it.
TEST_F(InSandbox, TiedToAnInterfaceTheEndpointBroadcastsFromItsOwnPort) {
    const std::vector<std::uint8_t> record(RECORD_SIZE, 0x5A);
    const InterfaceListing listing = ListInterfaces();
    const NetworkInterface* v0 = Find(listing.interfaces, "v0");
    ASSERT_NE(v0, nullptr);
    Peer device(DEVICE_PORT);
    PlatformEndpoint tool;
    ASSERT_TRUE(tool.Create(*v0)) << tool.LastError();
    ASSERT_EQ(tool.SetBroadcast(), 0);
    ASSERT_EQ(tool.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));
    const auto sent = device.Receive();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->bytes, record);
    EXPECT_EQ(sent->sender, "10.77.0.1");
    EXPECT_EQ(sent->senderPort, tool.LocalPort());
}

#ifdef _WIN32
// Winsock binds to the interface's address: without one there is nothing to
// bind to. (An address the host lacks is refused by Windows; Wine binds it.)
TEST_F(InSandbox, AnInterfaceWithoutAnAddressLeavesNoSocket) {
    PlatformEndpoint tool;
    EXPECT_FALSE(tool.Create(NetworkInterface{"v1", {}, true, false}));
    EXPECT_EQ(tool.LastError(), EADDRNOTAVAIL);
    EXPECT_EQ(tool.LocalPort(), 0);
    EXPECT_EQ(tool.SetBroadcast(), DatagramEndpoint::ENDPOINT_ERROR);
    EXPECT_EQ(tool.LastError(), EBADF);
}
#else
TEST_F(InSandbox, AnUnknownInterfaceLeavesNoSocket) {
    PlatformEndpoint tool;
    EXPECT_FALSE(tool.Create(NetworkInterface{"fw-none", {TOOL_ADDRESS}, true, false}));
    EXPECT_EQ(tool.LastError(), ENODEV);
    EXPECT_EQ(tool.LocalPort(), 0);
    EXPECT_EQ(tool.SetBroadcast(), DatagramEndpoint::ENDPOINT_ERROR);
    EXPECT_EQ(tool.LastError(), EBADF);
}
#endif

class NoRoute : public testing::Test {
  protected:
    void SetUp() override {
        RequireSandbox(Sandbox::NoRoute);
        ASSERT_TRUE(StartSockets());
    }
};

TEST_F(NoRoute, NoRouteTakesTheBroadcast) {
    const BroadcastRoute route = RouteOfBroadcast(DEVICE_PORT);
    EXPECT_FALSE(route.source.has_value());
    EXPECT_EQ(route.error, ENETUNREACH);
}

}  // namespace
}  // namespace fernwick
