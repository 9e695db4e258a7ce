/*
 * Runs a group of two scripted endpoints and checks that it behaves like a single one. A send goes
 * out on both members, reads alternate between them, and the outcome of both is folded into one
 * result and one LastError. The group remembers things between calls, namely which members still
 * owe a datagram after a would-block and whose turn it is to be read, so the order of calls within
 * a test matters.
 */
#include "net/EndpointGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <vector>

#include "protocol/RecordLayout.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

using test::ScriptedEndpoint;

constexpr int ENDPOINT_ERROR = DatagramEndpoint::ENDPOINT_ERROR;

class EndpointGroupTest : public testing::Test {
  protected:
    // The address of each datagram read, until the group has nothing.
    std::vector<std::string> ReadAll() {
        // Stops at any error, not only at an empty queue; callers look at LastError afterwards to
        // tell the two apart.
        std::vector<std::string> senders;
        std::array<std::uint8_t, RECORD_SIZE> buffer{};
        std::string address;
        std::uint16_t port = 0;
        while (group.ReceiveFrom(buffer, address, port) != ENDPOINT_ERROR) {
            senders.push_back(address);
        }
        return senders;
    }

    const std::vector<std::uint8_t> record = std::vector<std::uint8_t>(RECORD_SIZE, 0x11);
    ScriptedEndpoint first;
    ScriptedEndpoint second;
    // Holds pointers to the two members, so it is declared after them: they are built before it
    // and outlive it.
    EndpointGroup group{{&first, &second}};
};

TEST_F(EndpointGroupTest, SendsOnEveryMemberAndReadsEachInTurn) {
    EXPECT_EQ(group.SetBroadcast(), 0);
    EXPECT_EQ(first.BroadcastCalls(), 1);
    EXPECT_EQ(second.BroadcastCalls(), 1);
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));
    EXPECT_EQ(first.Sent().size(), 1U);
    EXPECT_EQ(second.Sent().size(), 1U);

    // Three datagrams wait on the first member and one on the second. Reading takes one from each
    // in turn, then goes on with the first alone once the second is empty.
    for (const char* address : {"10.78.1.1", "10.78.1.2", "10.78.1.3"}) {
        first.Queue({1}, address);
    }
    second.Queue({2}, "10.79.1.1");
    // A busy member does not keep the other waiting.
    EXPECT_EQ(ReadAll(),
              (std::vector<std::string>{"10.78.1.1", "10.79.1.1", "10.78.1.2", "10.78.1.3"}));
    EXPECT_TRUE(IsWouldBlock(group.LastError()));
}

TEST_F(EndpointGroupTest, AWaitingMemberIsTriedAgainAloneSoNoMemberSendsTwice) {
    // The first send reaches only the second member yet reports would-block, the next tries the
    // first member alone and fails again, and the third completes it. Each member ends with one
    // datagram.
    first.FailSends(2, EWOULDBLOCK);
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    EXPECT_TRUE(IsWouldBlock(group.LastError()));
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));
    EXPECT_EQ(first.Sent().size(), 1U);
    EXPECT_EQ(second.Sent().size(), 1U);

    // Any other operation between two sends makes the next one a new datagram.
    first.FailSends(1, EWOULDBLOCK);
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    // Drops the pending retry, so the next send goes to both members: the first then has two
    // datagrams and the second three, one of them from the abandoned attempt.
    group.SetBroadcast();
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));
    EXPECT_EQ(first.Sent().size(), 2U);
    EXPECT_EQ(second.Sent().size(), 3U);
}

TEST_F(EndpointGroupTest, ASendFailsOnlyWhenItFailedOnEveryMember) {
    first.FailSends(1, ENETUNREACH);
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));

    first.FailSends(1, ENETUNREACH);
    second.FailSends(1, EPERM);
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    // With both members failing, the first member's error is reported, not the second's EPERM.
    EXPECT_EQ(group.LastError(), ENETUNREACH);

    // Sent by one member on the first try, failed on the other on the retry.
    first.FailSends(1, EWOULDBLOCK);
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    first.FailSends(1, ENETDOWN);
    // The retry itself fails on the first member, but the second already sent this datagram, so
    // the send as a whole succeeded.
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));
    EXPECT_EQ(second.Sent().size(), 2U);
}

TEST_F(EndpointGroupTest, AMemberWithoutSocketHidesNothingOfTheOthers) {
    first.FailEverything();
    second.Queue({2}, "10.79.1.1");
    EXPECT_EQ(ReadAll(), std::vector<std::string>{"10.79.1.1"});
    EXPECT_TRUE(IsWouldBlock(group.LastError()));  // the drain's end, not a failure
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), static_cast<int>(RECORD_SIZE));
    // Stricter than sending: one member's failure is enough to fail the call, although the other
    // succeeded.
    EXPECT_EQ(group.SetBroadcast(), ENDPOINT_ERROR);
    EXPECT_EQ(group.LastError(), EBADF);

    second.FailEverything();
    EXPECT_EQ(ReadAll(), std::vector<std::string>{});
    // With no working member left, the real error shows instead of would-block.
    EXPECT_EQ(group.LastError(), EBADF);
    EXPECT_EQ(group.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    EXPECT_EQ(group.LastError(), EBADF);
}

TEST_F(EndpointGroupTest, AnOversizeDatagramIsReportedAsItsMemberReportsIt) {
    // One byte more than the buffer holds. The first member's empty queue must not mask the error,
    // and the oversize datagram is used up, so the following read gets the next one.
    second.Queue(std::vector<std::uint8_t>(RECORD_SIZE + 1, 0), "10.79.1.1");
    second.Queue({2}, "10.79.1.2");
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address;
    std::uint16_t port = 0;
    EXPECT_EQ(group.ReceiveFrom(buffer, address, port), ENDPOINT_ERROR);
    EXPECT_EQ(group.LastError(), EMSGSIZE);
    EXPECT_EQ(ReadAll(), std::vector<std::string>{"10.79.1.2"});
}

TEST_F(EndpointGroupTest, WaitsOnEveryMembersSocketsAndCountsTheLossesOfAll) {
    first.sockets = {7};
    second.sockets = {9, 11};
    first.Lose(2);
    second.Lose(3);
    // Handles come in member order, and the losses add up: 2 + 3 = 5.
    EXPECT_EQ(group.Sockets(), (std::vector<SocketHandle>{7, 9, 11}));
    EXPECT_EQ(group.LostDatagrams(), 5U);
}

}  // namespace
}  // namespace fernwick
