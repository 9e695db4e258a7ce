// Over the real system, inside the private network namespace of
// netns-sandbox.sh: v0 (10.77.0.1) carries the broadcast.
#include "net/InterfaceEndpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <vector>

#include "Peer.h"
#include "net/PlatformEndpoint.h"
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

#ifndef _WIN32
// The namespace's range of ports that the system chooses from, cut to two and
// both taken, so that no socket bound to port 0 opens until Free(); the range
// as it was comes back at the end.
class PortsTaken {
  public:
    PortsTaken() {
        std::ifstream(RANGE) >> m_low >> m_high;
        std::ofstream(RANGE) << "40000 40001";
        for (int i = 0; i < 2; ++i) {
            m_taken.push_back(std::make_unique<PlatformEndpoint>());
            m_taken.back()->Create();
        }
    }
    ~PortsTaken() {
        Free();
        std::ofstream(RANGE) << m_low << ' ' << m_high;
    }
    PortsTaken(const PortsTaken&) = delete;
    PortsTaken& operator=(const PortsTaken&) = delete;

    void Free() { m_taken.clear(); }

  private:
    static constexpr const char* RANGE = "/proc/sys/net/ipv4/ip_local_port_range";
    int m_low = 32768;
    int m_high = 60999;
    std::vector<std::unique_ptr<PlatformEndpoint>> m_taken;
};

// The listing stays the same throughout: only the socket's opening changes.
TEST_F(InterfaceEndpointInSandbox, ASocketThatDidNotOpenIsTriedAgainByTheNextFollow) {
    const InterfaceChoice choice{{"v0"}, false};
    InterfaceEndpoint endpoint;
    PortsTaken ports;
    EXPECT_TRUE(endpoint.Follow(choice));
    EXPECT_EQ(endpoint.LastError(), EADDRINUSE);
    EXPECT_TRUE(endpoint.Sockets().empty());

    ports.Free();
    EXPECT_TRUE(endpoint.Follow(choice));
    EXPECT_EQ(endpoint.On(), std::vector<NetworkInterface>{v0});
    EXPECT_EQ(Heard(endpoint), 1);
    EXPECT_FALSE(endpoint.Follow(choice));
}
#endif

}  // namespace
}  // namespace fernwick
