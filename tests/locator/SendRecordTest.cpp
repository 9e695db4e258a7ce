#include <cerrno>

#include "LocatorFixture.h"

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

TEST_F(LocatorTest, TheDrainEndsAtAnEmptyOrOversizeDatagram) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{400}}) {
        SCOPED_TRACE(size);
        Answer(Device(1), "10.77.1.1");
        socket.Queue(std::vector<std::uint8_t>(size, 0), "10.77.1.9");
        Answer(Device(2), "10.77.1.2");
        locator.OnSearch();
        EXPECT_EQ(socket.Pending(), 1U);  // the one behind it waits for a poll
        RunToCompletion();
        ASSERT_EQ(locator.Devices().size(), 1U);
        EXPECT_EQ(locator.Devices()[0].m_strAddress, "10.77.1.2");
    }
}

TEST_F(LocatorTest, ASendThatWouldBlockIsRetriedEvery100Milliseconds) {
    socket.FailSends(3, EWOULDBLOCK);
    locator.OnSearch();
    EXPECT_EQ(socket.Sent().size(), 1U);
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
