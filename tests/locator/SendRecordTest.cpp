/*
 * Checks what a Locator does around a send: it first reads away the datagrams left from before,
 * then sends, pausing and retrying while the socket would block and dropping the record when the
 * network is unreachable. Leftovers have to go because a late answer would otherwise be listed as
 * a reply to the new search. Even when the send fails, the exchange runs its countdown to the end.
 */
#include <cerrno>

#include "LocatorFixture.h"
#include "net/ReceiveQueue.h"

namespace fernwick::test {
namespace {

TEST_F(LocatorTest, PendingDatagramsAreDiscardedBeforeASend) {
    Answer(Device(1), "10.77.1.1");
    Answer(Device(2), "10.77.1.2");
    locator.OnSearch();
    EXPECT_EQ(socket.Pending(), 0U);
    EXPECT_EQ(socket.BroadcastCalls(), 1);
    RunToCompletion();
    EXPECT_TRUE(locator.Devices().empty());
}

// Read through a queue, what the queue holds is pending too.
TEST(SendRecordThroughAQueue, DiscardsWhatTheQueueHoldsAndWhatTheSocketHolds) {
    RecordingWindow window;
    ScriptedEndpoint socket;
    ReceiveQueue queue(socket, RECORD_SIZE);
    Locator locator(window, queue);
    socket.QueueBytes(Device(1).bytes(), "10.77.1.1");
    // Moves device 1 from the socket into the queue, so that with device 2 each place holds one
    // leftover.
    queue.Drain();
    socket.QueueBytes(Device(2).bytes(), "10.77.1.2");
    locator.OnSearch();
    EXPECT_EQ(queue.Queued(), 0U);
    EXPECT_EQ(socket.Pending(), 0U);
    socket.QueueBytes(Device(3).bytes(), "10.77.1.3");
    queue.Drain();
    // No fixture runs the ticks here, so the timer is called until the window stops ticking.
    while (window.ticking) {
        locator.OnTimer();
    }
    ASSERT_EQ(locator.Devices().size(), 1U);
    EXPECT_EQ(locator.Devices()[0].m_strAddress, "10.77.1.3");
}

TEST_F(LocatorTest, TheDrainGoesOnPastEmptyAndOversizeDatagrams) {
    Answer(Device(1), "10.77.1.1");
    socket.Queue({}, "10.77.1.9");
    socket.Queue(std::vector<std::uint8_t>(400, 0), "10.77.1.9");
    // Device 2 lies behind both odd datagrams; a drain that ended at either would leave it
    // pending.
    Answer(Device(2), "10.77.1.2");
    locator.OnSearch();
    EXPECT_EQ(socket.Pending(), 0U);
    RunToCompletion();
    EXPECT_TRUE(locator.Devices().empty());
}

TEST_F(LocatorTest, TheDrainEndsAfterItsBoundAndTheSendGoesOut) {
    constexpr std::size_t LEFT_OVER = 5;
    // Each read takes one datagram, so the bound leaves exactly five. Without a bound a steady
    // stream of datagrams could hold the send back for ever.
    for (std::size_t i = 0; i < Locator::MAX_DISCARD_READS + LEFT_OVER; ++i) {
        socket.Queue({}, "10.77.1.9");
    }
    locator.OnSearch();
    EXPECT_EQ(socket.Pending(), LEFT_OVER);
    EXPECT_EQ(socket.Sent().size(), 1U);
}

TEST_F(LocatorTest, TheDrainEndsAtAReadError) {
    socket.FailEverything();
    locator.OnSearch();
    EXPECT_EQ(socket.ReceiveCalls(), 1);
}

TEST_F(LocatorTest, ASendThatWouldBlockIsRetriedEvery100Milliseconds) {
    socket.FailSends(3, EWOULDBLOCK);
    locator.OnSearch();
    EXPECT_EQ(socket.Sent().size(), 1U);
    // Three failures give three pauses, and the fourth attempt is the one record sent.
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(100)));
}

TEST_F(LocatorTest, AFailedSendIsDroppedAndTheExchangeRunsItsCourse) {
    socket.FailSends(1, ENETUNREACH);
    locator.OnSearch();
    EXPECT_TRUE(socket.Sent().empty());
    EXPECT_TRUE(pauses.empty());
    RunToCompletion();
    EXPECT_EQ(window.shown,
              "Searching for remote devices, please wait.\r\n\r\n"
              "Search completed, 0 devices found.\r\n");
}

TEST_F(LocatorTest, AnEndpointThatCouldNotBeCreatedGivesSearchesWithoutReplies) {
    socket.FailEverything();
    locator.OnSearch();
    EXPECT_TRUE(pauses.empty());
    RunToCompletion();
    EXPECT_EQ(locator.Found(), 0);
    EXPECT_FALSE(window.configureEnabled);
}

}  // namespace
}  // namespace fernwick::test
