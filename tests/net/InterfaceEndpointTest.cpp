// Over the real system, inside the private network namespace of
// netns-sandbox.sh: v0 (10.77.0.1) carries the broadcast.
#include "net/InterfaceEndpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "Peer.h"
#include "net/SocketsStartup.h"
#include "protocol/RecordLayout.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using test::Peer;

constexpr int ENDPOINT_ERROR = DatagramEndpoint::ENDPOINT_ERROR;

class InterfaceEndpointInSandbox : public testing::Test {
  protected:
    void SetUp() override {
        test::RequireSandbox(test::Sandbox::Routed);
        ASSERT_TRUE(StartSockets());
        const auto listing = ListInterfaces();
        const auto found = std::find_if(listing.interfaces.begin(), listing.interfaces.end(),
                                        [](const NetworkInterface& i) { return i.name == "v0"; });
        ASSERT_NE(found, listing.interfaces.end());
        v0 = *found;
    }

    // Sends one record through `endpoint`, as the exchanges do (the result of
    // SetBroadcast unexamined); the records the device heard.
    int Heard(InterfaceEndpoint& endpoint) {
        Peer device(DEVICE_PORT);
        endpoint.SetBroadcast();
        EXPECT_EQ(endpoint.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));
        int heard = 0;
        for (std::size_t i = 0; i < endpoint.Sockets().size(); ++i) {
            heard += device.Receive().has_value() ? 1 : 0;
        }
        return heard;
    }

    NetworkInterface v0;
    const std::vector<std::uint8_t> record = std::vector<std::uint8_t>(RECORD_SIZE, 0x5A);
};

TEST_F(InterfaceEndpointInSandbox, EachOpenReplacesTheSocketsBehindTheSameEndpoint) {
    InterfaceEndpoint endpoint;
    EXPECT_EQ(endpoint.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    EXPECT_EQ(endpoint.LastError(), EBADF);
    EXPECT_TRUE(endpoint.Sockets().empty());

    ASSERT_EQ(endpoint.Open({}), std::nullopt) << endpoint.LastError();
    const auto routed = endpoint.Sockets();
    EXPECT_EQ(routed.size(), 1U);
    EXPECT_TRUE(endpoint.On().empty());
    EXPECT_EQ(Heard(endpoint), 1);

    ASSERT_EQ(endpoint.Open({v0, v0}), std::nullopt) << endpoint.LastError();
    EXPECT_EQ(endpoint.Sockets().size(), 2U);
    EXPECT_EQ(endpoint.On(), (std::vector<NetworkInterface>{v0, v0}));
    EXPECT_EQ(Heard(endpoint), 2);
}

TEST_F(InterfaceEndpointInSandbox, AnInterfaceThatTakesNoSocketIsNamedAndTheOthersStillSend) {
    InterfaceEndpoint endpoint;
    EXPECT_EQ(endpoint.Open({v0, NetworkInterface{"fw-none", {}, true, false}}), 1U);
    EXPECT_NE(endpoint.LastError(), 0);
    EXPECT_EQ(endpoint.Sockets().size(), 1U);
    EXPECT_EQ(Heard(endpoint), 1);
}

}  // namespace
}  // namespace fernwick
