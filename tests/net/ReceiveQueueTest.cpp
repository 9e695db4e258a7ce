/*
 * Checks how ReceiveQueue stands between a reader and a socket, with a ScriptedEndpoint as the
 * socket. Datagrams are scripted into the socket, Drain moves them into the queue, and ReceiveFrom
 * hands out the queued ones before it reads what still waits in the socket. Losses of both are
 * added up, while sends, the broadcast option and errors pass through to the socket. The fixture's
 * two helpers, one draining and one reading to the end, turn each outcome into a list or a count.
 */
#include "net/ReceiveQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "protocol/RecordLayout.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

using test::ScriptedEndpoint;

constexpr int ENDPOINT_ERROR = DatagramEndpoint::ENDPOINT_ERROR;

class ReceiveQueueTest : public testing::Test {
  protected:
    // The address of each datagram read, then "would block" or the error.
    std::vector<std::string> ReadAll(std::size_t bufferLength = RECORD_SIZE) {
        std::vector<std::string> reads;
        std::vector<std::uint8_t> buffer(bufferLength);
        std::string address;
        std::uint16_t port = 0;
        for (;;) {
            const int length = queue.ReceiveFrom(buffer, address, port);
            // EMSGSIZE does not end the loop, since the datagram too long for the buffer is
            // already taken and the next can be read. Every other error ends it, would-block
            // included.
            if (length == ENDPOINT_ERROR && queue.LastError() != EMSGSIZE) {
                reads.push_back(IsWouldBlock(queue.LastError()) ? "would block" : "error");
                return reads;
            }
            reads.push_back(length == ENDPOINT_ERROR ? "too long" : address);
        }
    }

    // Drains until the socket has nothing left.
    void DrainAll() {
        // One Drain may stop at its bound with datagrams still waiting, so it is repeated. This
        // ends only if each drain takes something from the socket.
        while (socket.Pending() != 0) {
            queue.Drain();
        }
    }

    // Declared before the queue, which is constructed from it.
    ScriptedEndpoint socket;
    ReceiveQueue queue{socket, RECORD_SIZE};
};

TEST_F(ReceiveQueueTest, KeepsWhatHasContentAndHandsItOutOldestFirstThenThePending) {
    socket.Queue(std::vector<std::uint8_t>(RECORD_SIZE, 1), "10.77.1.1");
    socket.Queue({}, "10.77.1.9");  // empty: dropped
    socket.Queue(std::vector<std::uint8_t>(ANNOUNCEMENT_SIZE, 2), "10.77.1.2");
    socket.Queue(std::vector<std::uint8_t>(RECORD_SIZE + 1, 3), "10.77.1.9");  // oversize
    socket.Queue({4}, "10.77.1.3");
    queue.Drain();
    EXPECT_EQ(socket.Pending(), 0U);
    EXPECT_EQ(queue.Queued(), 3U);
    // No drain follows, so this one is still in the socket and shows that reading goes on there
    // once the queue is empty.
    socket.Queue({5}, "10.77.1.4");  // came after the drain

    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"10.77.1.1", "10.77.1.2", "10.77.1.3",
                                                   "10.77.1.4", "would block"}));
    // Dropping empty and oversize datagrams is no loss; only a full queue or the socket adds to
    // the count.
    EXPECT_EQ(queue.LostDatagrams(), 0U);
}

TEST_F(ReceiveQueueTest, ADatagramQueuedIsHandedOutWholeWithItsSender) {
    std::vector<std::uint8_t> record(RECORD_SIZE);
    // Differing bytes reveal a shifted or cut copy, which a constant fill would hide.
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<std::uint8_t>(i);
    }
    socket.Queue(record, "10.77.1.1");
    queue.Drain();
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address;
    std::uint16_t port = 0;
    ASSERT_EQ(queue.ReceiveFrom(buffer, address, port), static_cast<int>(RECORD_SIZE));
    EXPECT_TRUE(std::equal(record.begin(), record.end(), buffer.begin()));
    EXPECT_EQ(address, "10.77.1.1");
    EXPECT_EQ(port, DEVICE_PORT);
}

// As the socket does: a datagram longer than the reader's buffer is taken
// and reported too long, and the next one is read as usual.
TEST_F(ReceiveQueueTest, ADatagramLongerThanTheBufferIsTakenAsTooLong) {
    socket.Queue(std::vector<std::uint8_t>(RECORD_SIZE, 1), "10.77.1.1");
    socket.Queue(std::vector<std::uint8_t>(ANNOUNCEMENT_SIZE, 2), "10.77.1.2");
    queue.Drain();
    // Both datagrams fit the queue's own limit of RECORD_SIZE, so the drain keeps them; the first
    // fails only against this smaller buffer.
    EXPECT_EQ(ReadAll(ANNOUNCEMENT_SIZE),
              (std::vector<std::string>{"too long", "10.77.1.2", "would block"}));
}

TEST_F(ReceiveQueueTest, WhatFindsTheQueueFullIsLostAndCountedWithTheSocketsLosses) {
    constexpr std::size_t MORE = 3;
    for (std::size_t i = 0; i < ReceiveQueue::CAPACITY + MORE; ++i) {
        // The last three carry another sender, so the reads below show that a full queue refuses
        // the newest and keeps the oldest.
        socket.Queue({1}, i < ReceiveQueue::CAPACITY ? "10.77.1.1" : "10.77.1.2");
    }
    socket.Lose(2);
    DrainAll();
    EXPECT_EQ(queue.Queued(), ReceiveQueue::CAPACITY);
    // Three refused by the queue and two lost by the socket make 5.
    EXPECT_EQ(queue.LostDatagrams(), MORE + 2);

    std::vector<std::string> expected(ReceiveQueue::CAPACITY, "10.77.1.1");
    expected.push_back("would block");
    EXPECT_EQ(ReadAll(), expected);
}

// A sender faster than the reading cannot hold the front end in a drain.
TEST_F(ReceiveQueueTest, ADrainEndsAfterItsBound) {
    for (int i = 0; i < ReceiveQueue::MAX_DRAIN_READS + 1; ++i) {
        // Empty datagrams are never kept, so the bound must count reads, not datagrams queued.
        socket.Queue({}, "10.77.1.9");
    }
    queue.Drain();
    EXPECT_EQ(socket.Pending(), 1U);
}

TEST_F(ReceiveQueueTest, ADrainEndsAtAReadErrorAndTheErrorIsTheSockets) {
    socket.FailEverything();
    queue.Drain();
    // Checked before ReadAll, which reads the socket again: the drain gave up at its first failed
    // read.
    EXPECT_EQ(socket.ReceiveCalls(), 1);
    EXPECT_EQ(ReadAll(), (std::vector<std::string>{"error"}));
    EXPECT_EQ(queue.LastError(), EBADF);
    EXPECT_EQ(queue.SendTo(std::vector<std::uint8_t>(RECORD_SIZE), DEVICE_PORT), ENDPOINT_ERROR);
    EXPECT_EQ(queue.SetBroadcast(), ENDPOINT_ERROR);
    EXPECT_EQ(queue.LastError(), EBADF);
}

TEST_F(ReceiveQueueTest, SendsGoToTheSocketAndAFrontEndWaitsOnItsSockets) {
    // The handle is never opened or waited on; it only has to come back unchanged.
    socket.sockets = {5};
    EXPECT_EQ(queue.Sockets(), std::vector<SocketHandle>{5});
    EXPECT_EQ(queue.SetBroadcast(), 0);
    EXPECT_EQ(queue.SendTo(std::vector<std::uint8_t>(RECORD_SIZE, 7), DEVICE_PORT),
              static_cast<int>(RECORD_SIZE));
    EXPECT_EQ(socket.BroadcastCalls(), 1);
    ASSERT_EQ(socket.Sent().size(), 1U);
    EXPECT_EQ(socket.Sent()[0].bytes, std::vector<std::uint8_t>(RECORD_SIZE, 7));
}

}  // namespace
}  // namespace fernwick
