// Over real sockets, and only inside a private network namespace: the sandbox
// has the tool's address 10.77.0.1 on v0, and a limited broadcast sent there
// loops back to the sockets of the same namespace. The same tests for the
// POSIX and the Winsock endpoint, each against a peer on its own platform.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "EndpointTestSupport.h"
#include "Peer.h"
#include "net/SocketReadiness.h"
#include "protocol/RecordLayout.h"

namespace fernwick {
namespace {

using test::Peer;
using test::RequireSandbox;
using test::Sandbox;

TEST_F(InSandbox, SendBroadcastsOneRecordToTheDevicePortFromItsOwnPort) {
    Peer device(DEVICE_PORT);
    PlatformEndpoint tool;
    ASSERT_TRUE(tool.Create());
    ASSERT_NE(tool.LocalPort(), 0);
    const std::vector<std::uint8_t> record = Pattern(RECORD_SIZE, 0x30);

    // The kernel refuses a broadcast until the option permits it.
    EXPECT_EQ(tool.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    EXPECT_EQ(tool.LastError(), EACCES);
    ASSERT_EQ(tool.SetBroadcast(), 0);
    ASSERT_EQ(tool.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));

    const std::optional<Peer::Datagram> sent = device.Receive();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->bytes, record);
    EXPECT_EQ(sent->destination, "255.255.255.255");
    EXPECT_EQ(sent->sender, TOOL_ADDRESS);
    EXPECT_EQ(sent->senderPort, tool.LocalPort());
    EXPECT_FALSE(device.Pending());

    // The copy looped back to port 9999 is not the tool's: it reads only its own port.
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address = UNTOUCHED_ADDRESS;
    std::uint16_t port = UNTOUCHED_PORT;
    EXPECT_EQ(tool.ReceiveFrom(buffer, address, port), ENDPOINT_ERROR);
    EXPECT_TRUE(IsWouldBlock(tool.LastError())) << tool.LastError();
    EXPECT_EQ(address, UNTOUCHED_ADDRESS);
    EXPECT_EQ(port, UNTOUCHED_PORT);
}

struct ReplyCase {
    const char* name;
    const char* destination;
    const char* sender;  // as the tool reads it
};

using ReplyTest = InSandboxWithCases<ReplyCase>;

TEST_P(ReplyTest, ReadsReplyToItsPortWithSenderAddressAndPort) {
    const ReplyCase& c = GetParam();
    Peer device(DEVICE_PORT);
    PlatformEndpoint tool;
    ASSERT_TRUE(tool.Create());
    const std::vector<std::uint8_t> reply = Pattern(RECORD_SIZE, 0x40);

    device.SendTo(c.destination, tool.LocalPort(), reply);

    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address;
    std::uint16_t port = 0;
    ASSERT_EQ(ReceiveArrived(tool, buffer, address, port), static_cast<int>(RECORD_SIZE))
        << tool.LastError();
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), reply.begin()));
    EXPECT_EQ(address, c.sender);
    EXPECT_EQ(port, DEVICE_PORT);
}

INSTANTIATE_TEST_SUITE_P(Routes, ReplyTest,
                         testing::Values(ReplyCase{"Unicast", TOOL_ADDRESS, TOOL_ADDRESS},
                                         ReplyCase{"Loopback", "127.0.0.1", "127.0.0.1"},
                                         ReplyCase{"Broadcast", "255.255.255.255", TOOL_ADDRESS}),
                         CaseName<ReplyCase>);

struct SizeCase {
    const char* name;
    std::size_t size;
    int result;  // of the read that meets it
};

using DatagramSizeTest = InSandboxWithCases<SizeCase>;

// Each read takes one datagram, whatever its size; an oversize one is gone
// with its read, and the record queued behind it is read whole.
TEST_P(DatagramSizeTest, ReadTakesOneDatagramAndTheNextIsReadWhole) {
    const SizeCase& c = GetParam();
    Peer device(0);
    PlatformEndpoint tool;
    ASSERT_TRUE(tool.Create());
    const std::vector<std::uint8_t> first = Pattern(c.size, 0x50);
    const std::vector<std::uint8_t> second = Pattern(RECORD_SIZE, 0x60);
    device.SendTo(TOOL_ADDRESS, tool.LocalPort(), first);
    device.SendTo(TOOL_ADDRESS, tool.LocalPort(), second);

    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address = UNTOUCHED_ADDRESS;
    std::uint16_t port = UNTOUCHED_PORT;
    const int result = ReceiveArrived(tool, buffer, address, port);
    ASSERT_EQ(result, c.result);
    if (result == ENDPOINT_ERROR) {
        EXPECT_EQ(tool.LastError(), EMSGSIZE);
        EXPECT_EQ(address, UNTOUCHED_ADDRESS);
        EXPECT_EQ(port, UNTOUCHED_PORT);
    } else {
        EXPECT_TRUE(std::equal(first.begin(), first.end(), buffer.begin()));
        EXPECT_EQ(address, TOOL_ADDRESS);
        EXPECT_EQ(port, device.Port());
    }

    buffer.fill(0);
    ASSERT_EQ(ReceiveArrived(tool, buffer, address, port), static_cast<int>(RECORD_SIZE));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), buffer.begin()));

    EXPECT_EQ(tool.ReceiveFrom(buffer, address, port), ENDPOINT_ERROR);
    EXPECT_TRUE(IsWouldBlock(tool.LastError())) << tool.LastError();
}

INSTANTIATE_TEST_SUITE_P(Sizes, DatagramSizeTest,
                         testing::Values(SizeCase{"Empty", 0, 0}, SizeCase{"OneByte", 1, 1},
                                         SizeCase{"Record", RECORD_SIZE, RECORD_SIZE},
                                         SizeCase{"OneByteTooLong", RECORD_SIZE + 1,
                                                  ENDPOINT_ERROR},
                                         SizeCase{"Oversize", 1000, ENDPOINT_ERROR}),
                         CaseName<SizeCase>);

enum class Unopened { NeverCreated, Closed };

struct UnopenedCase {
    const char* name;
    Unopened how;
};

using UnopenedTest = InSandboxWithCases<UnopenedCase>;

TEST_P(UnopenedTest, EveryOperationFailsAtOnce) {
    PlatformEndpoint tool;
    if (GetParam().how == Unopened::Closed) {
        ASSERT_TRUE(tool.Create());
        tool.Close();
    }
    ExpectEveryOperationFailsWithoutASocket(tool);
}

INSTANTIATE_TEST_SUITE_P(Without, UnopenedTest,
                         testing::Values(UnopenedCase{"NeverCreated", Unopened::NeverCreated},
                                         UnopenedCase{"Closed", Unopened::Closed}),
                         CaseName<UnopenedCase>);

// What a front end waits on: the one socket, readable once a datagram waits.
TEST_F(InSandbox, ItsSocketIsReadableOnceADatagramWaits) {
    Peer device(DEVICE_PORT);
    PlatformEndpoint tool;
    ASSERT_TRUE(tool.Create());
    const std::vector<SocketHandle> sockets = tool.Sockets();
    ASSERT_EQ(sockets.size(), 1U);
    EXPECT_FALSE(WaitUntilReadable(sockets, std::chrono::milliseconds(0)));

    device.SendTo(TOOL_ADDRESS, tool.LocalPort(), Pattern(RECORD_SIZE, 0x50));
    // A bound that only keeps a lost datagram from hanging the test.
    ASSERT_TRUE(WaitUntilReadable(sockets, std::chrono::seconds(5)));
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address;
    std::uint16_t port = 0;
    EXPECT_EQ(tool.ReceiveFrom(buffer, address, port), static_cast<int>(RECORD_SIZE));
    EXPECT_FALSE(WaitUntilReadable(sockets, std::chrono::milliseconds(0)));
}

// Runs in the --no-route sandbox: only lo, so the segment cannot be reached.
class NoRoute : public testing::Test {
  protected:
    void SetUp() override {
        RequireSandbox(Sandbox::NoRoute);
        ASSERT_TRUE(StartSockets());
    }
};

TEST_F(NoRoute, SendFailsWithNetworkUnreachableNotWouldBlock) {
    PlatformEndpoint tool;
    ASSERT_TRUE(tool.Create());
    ASSERT_EQ(tool.SetBroadcast(), 0);
    EXPECT_EQ(tool.SendTo(Pattern(RECORD_SIZE, 0x80), DEVICE_PORT), ENDPOINT_ERROR);
    EXPECT_EQ(tool.LastError(), ENETUNREACH);
}

}  // namespace
}  // namespace fernwick
