/*
 * Follows a search from its broadcast request to the closing line of the transcript. The tests
 * start it with OnSearch, queue replies on the scripted socket and advance it by ticks, of which a
 * silent search takes fifty. They then compare the transcript, the buttons and progress of the
 * window, and the locator's lists of current and legacy devices. Calling OnSearch during a search
 * means Stop, so the order of calls matters throughout.
 */
#include <cstring>

#include "LocatorFixture.h"
#include "net/HostName.h"
#include "protocol/SearchRequest.h"

namespace fernwick::test {
namespace {

const std::string HEADING = "Searching for remote devices, please wait.\r\n\r\n";

TEST_F(LocatorTest, ASearchBroadcastsTheRequestAndShowsItsStart) {
    locator.OnSearch();

    ASSERT_EQ(socket.Sent().size(), 1U);
    EXPECT_EQ(socket.Sent()[0].bytes.size(), RECORD_SIZE);
    EXPECT_EQ(socket.Sent()[0].port, DEVICE_PORT);
    DeviceRecord expected;
    // Built with the same function and host name query as the request itself, so the comparison
    // covers all bytes without repeating the record's layout here.
    MakeSearchRequest(expected, QueryHostName);
    EXPECT_TRUE(std::equal(expected.bytes().begin(), expected.bytes().end(),
                           socket.Sent()[0].bytes.begin()));

    EXPECT_EQ(window.shown, HEADING);
    EXPECT_EQ(window.searchCaption, "Stop");
    EXPECT_TRUE(window.searchEnabled);
    EXPECT_FALSE(window.configureEnabled);
    // Progress is recorded as a history, not as a last value: the start reports 0 exactly once.
    EXPECT_EQ(window.progress, std::vector<int>{0});
    EXPECT_TRUE(window.ticking);
    EXPECT_EQ(locator.Countdown(), 50);
}

// Pins the boundary: after tick 49 the search still runs, and tick 50 completes it.
TEST_F(LocatorTest, ASilentSearchEndsAfterFiftyTicksWithNoDevice) {
    locator.OnSearch();
    Tick(49);
    EXPECT_TRUE(window.ticking);
    Tick();

    EXPECT_EQ(window.shown, HEADING + "Search completed, 0 devices found.\r\n");
    EXPECT_FALSE(window.ticking);
    EXPECT_EQ(window.searchCaption, "Search");
    EXPECT_TRUE(window.searchEnabled);
    EXPECT_FALSE(window.configureEnabled);
    // Each of the fifty ticks moves the progress by 2, so the history is 0, 2, 4 and so on up to
    // 100, 51 values in all.
    std::vector<int> expected{0};
    for (int position = 2; position <= 100; position += 2) {
        expected.push_back(position);
    }
    EXPECT_EQ(window.progress, expected);
}

TEST_F(LocatorTest, OneDeviceIsListedAndEnablesConfigure) {
    SearchFinding({Device(0x09)});

    EXPECT_EQ(window.shown, HEADING + SearchBlock("10.77.1.1", "00:1A:2B:00:00:09") +
                                "Search completed, 1 device found.\r\n");
    EXPECT_TRUE(window.configureEnabled);
    ASSERT_EQ(locator.Devices().size(), 1U);
    const DeviceEntry& entry = locator.Devices()[0];
    EXPECT_EQ(entry.m_strAddress, "10.77.1.1");
    EXPECT_EQ(entry.m_strPassword, "");
    EXPECT_EQ(entry.m_record, Device(0x09));  // all 304 bytes, tag and checksum included
}

// The MAC alone decides what a duplicate is. The third reply differs in address and location, yet
// it is neither shown nor counted, and the entry keeps "North" from the first reply.
TEST_F(LocatorTest, DevicesAreListedInOrderOfArrivalAndOnceEach) {
    locator.OnSearch();
    Answer(Device(0x09, "North"), "10.77.1.1");
    Answer(Device(0x02, "South"), "10.77.1.2");
    Answer(Device(0x09, "North again"), "10.77.1.3");  // same MAC
    RunToCompletion();

    EXPECT_EQ(window.shown, HEADING + SearchBlock("10.77.1.1", "00:1A:2B:00:00:09", "North") +
                                SearchBlock("10.77.1.2", "00:1A:2B:00:00:02", "South") +
                                "Search completed, 2 devices found.\r\n");
    ASSERT_EQ(locator.Devices().size(), 2U);
    EXPECT_EQ(locator.Devices()[0].m_record.location(), "North");
    EXPECT_EQ(locator.Devices()[1].m_record.location(), "South");
}

// Stop does not complete the search itself; it leaves that to the next tick, which still reads one
// datagram. So the first device is listed, the second stays queued, and progress jumps to 100 at
// the sixth tick.
TEST_F(LocatorTest, StopCompletesAtTheNextTickAfterHandlingOneMoreDatagram) {
    locator.OnSearch();
    Tick(5);
    Answer(Device(1), "10.77.1.1");
    Answer(Device(2), "10.77.1.2");
    locator.OnSearch();  // Stop
    // Still the one request of the start: Stop sends nothing.
    EXPECT_EQ(socket.Sent().size(), 1U);
    Tick();

    EXPECT_FALSE(window.ticking);
    EXPECT_EQ(window.shown, HEADING + SearchBlock("10.77.1.1", "00:1A:2B:00:00:01") +
                                "Search completed, 1 device found.\r\n");
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_EQ(window.searchCaption, "Search");
    EXPECT_EQ(socket.Pending(), 1U);  // left for the next send to discard
}

// Builds a legacy announcement: the MAC in bytes 1 to 6, the location from 58, the description
// from 98. The location may take at most 40 bytes, as a longer one would run into the description.
// No terminators are copied; the zero fill provides them.
std::vector<std::uint8_t> Announcement(std::uint8_t macLast, std::string_view location) {
    std::vector<std::uint8_t> bytes(ANNOUNCEMENT_SIZE, 0);
    bytes[1] = 0x00, bytes[6] = macLast;
    std::memcpy(&bytes[58], location.data(), location.size());
    std::memcpy(&bytes[98], "Fernwick 110", 12);
    return bytes;
}

std::string LegacyBlock(const std::string& address, const std::string& macText,
                        const std::string& location) {
    return address + " ---> Fernwick 110\r\n    Location: " + location + "\r\n    MAC: " + macText +
           "\r\n    WARNING: Incompatible device!\r\n\r\n";
}

// Two identical announcements give two blocks and a count of 2, since legacy devices are not
// checked for duplicates. They stay out of Devices, so Configure remains disabled although the
// search found something.
TEST_F(LocatorTest, LegacyDevicesAreReportedEachTimeButNeverListed) {
    locator.OnSearch();
    socket.Queue(Announcement(0x31, "Old hall"), "10.77.1.5");
    socket.Queue(Announcement(0x31, "Old hall"), "10.77.1.5");
    RunToCompletion();

    const std::string block = LegacyBlock("10.77.1.5", "00:00:00:00:00:31", "Old hall");
    EXPECT_EQ(window.shown, HEADING + block + block + "Search completed, 2 devices found.\r\n");
    const LegacyDevice reported{"10.77.1.5", {0, 0, 0, 0, 0, 0x31}, "Old hall", "Fernwick 110"};
    EXPECT_EQ(locator.Legacy(), (std::vector<LegacyDevice>{reported, reported}));
    EXPECT_TRUE(locator.Devices().empty());
    EXPECT_FALSE(window.configureEnabled);
}

TEST_F(LocatorTest, EachExchangeStartsWithoutTheLegacyDevicesOfTheLastOne) {
    locator.OnSearch();
    socket.Queue(Announcement(0x31, "Old hall"), "10.77.1.5");
    Answer(Device(1), "10.77.1.1");
    RunToCompletion();
    ASSERT_EQ(locator.Legacy().size(), 1U);

    locator.OnSearch();
    EXPECT_TRUE(locator.Legacy().empty());
    socket.Queue(Announcement(0x32, "Old hall"), "10.77.1.6");
    Answer(Device(1), "10.77.1.1");
    RunToCompletion();
    ASSERT_EQ(locator.Legacy().size(), 1U);

    // Answers the dialog with the entry unchanged, which is enough to start a configuration.
    window.edit = [](const DeviceEntry& entry) { return entry; };
    locator.OnConfigure();  // a configuration exchange starts afresh too
    EXPECT_TRUE(locator.Legacy().empty());
}

TEST_F(LocatorTest, IgnoredDatagramsRefreshTheTranscriptWithoutATrace) {
    DeviceRecord toolRequest;
    MakeSearchRequest(toolRequest, QueryHostName);
    DeviceRecord badChecksum = Device(1);
    // Byte 303 is the last of the 304-byte record. Flipping its bits guarantees a mismatch without
    // touching the MAC or the texts.
    badChecksum.bytes()[303] ^= 0xFF;
    DeviceRecord unknownOpcode = Device(1);
    unknownOpcode.set_opcode(1);
    // The checksum is made valid again so that the opcode is the one thing wrong with this record.
    StampChecksum(unknownOpcode);

    locator.OnSearch();
    // Taken after OnSearch, which has already shown the heading. The four datagrams are then read
    // in four ticks, and each refreshes the window once although the text stays the same.
    const int shownBefore = window.showCount;
    Answer(toolRequest, "10.77.0.1");
    Answer(badChecksum, "10.77.1.1");
    Answer(unknownOpcode, "10.77.1.1");
    socket.Queue(std::vector<std::uint8_t>(200, 0), "10.77.1.1");
    Tick(4);
    EXPECT_EQ(window.showCount, shownBefore + 4);
    EXPECT_EQ(window.shown, HEADING);

    // Oversize and empty datagrams read as nothing: no refresh at all.
    socket.Queue(std::vector<std::uint8_t>(305, 0), "10.77.1.1");
    // The oversize datagram before this one has 305 bytes, one more than a record. It and the
    // empty one use up a tick each but leave the show count alone.
    socket.Queue({}, "10.77.1.1");
    Tick(2);
    EXPECT_EQ(window.showCount, shownBefore + 4);
    RunToCompletion();
    EXPECT_EQ(window.shown, HEADING + "Search completed, 0 devices found.\r\n");
}

// Sixty replies meet fifty ticks, so 50 are handled and 10 remain. The MACs all differ, which
// keeps the duplicate check from lowering the count.
TEST_F(LocatorTest, ATickReadsAtMostOneDatagram) {
    locator.OnSearch();
    for (std::uint8_t i = 1; i <= 60; ++i) {
        Answer(Device(i), "10.77.1.1");
    }
    RunToCompletion();
    EXPECT_EQ(locator.Found(), 50);
    EXPECT_EQ(socket.Pending(), 10U);
}

TEST_F(LocatorTest, EachSearchStartsWithAnEmptyListAndDiscardsLateReplies) {
    SearchFinding({Device(1), Device(2)});
    // Arrives while no exchange runs, so it waits in the socket until the send of the next search
    // discards it.
    Answer(Device(3), "10.77.1.3");  // late, after completion

    locator.OnSearch();
    EXPECT_EQ(socket.Pending(), 0U);
    EXPECT_TRUE(locator.Devices().empty());
    EXPECT_EQ(window.shown, HEADING);
    Answer(Device(1), "10.77.1.1");
    RunToCompletion();
    EXPECT_EQ(locator.Devices().size(), 1U);  // a duplicate of the last search is new here
}

// Both 40-byte fields are filled to the last byte, leaving no terminating zero. Reading must stop
// at the field's width, or the text would run on into the bytes that follow.
TEST_F(LocatorTest, ATextFillingItsFieldIsShownWholeAndNoFurther) {
    DeviceRecord record = Device(1);
    std::memset(record.bytes().data() + rec::description.offset, 'D', rec::description.width);
    std::memset(record.bytes().data() + rec::location.offset, 'L', rec::location.width);
    StampChecksum(record);
    SearchFinding({record});
    EXPECT_EQ(window.shown, HEADING +
                                SearchBlock("10.77.1.1", "00:1A:2B:00:00:01", std::string(40, 'L'),
                                            std::string(40, 'D')) +
                                "Search completed, 1 device found.\r\n");
}

TEST_F(LocatorTest, AConfigureAnswerDuringASearchMatchesOnlyAnAllZeroMac) {
    DeviceRecord zeroMac = DeviceAnswer(OP_CONFIGURE, {});
    locator.OnSearch();
    Answer(DeviceAnswer(OP_CONFIGURE), "10.77.1.1");  // a real MAC: not the search record's
    Tick();
    EXPECT_EQ(window.shown, HEADING);
    Answer(zeroMac, "10.77.1.9");
    Tick();
    EXPECT_FALSE(window.ticking);  // matched: the exchange ends in the same tick
    EXPECT_NE(window.shown.find("    MAC: 00:00:00:00:00:00\r\n    << ERROR: Wrong password >>"),
              std::string::npos);
    EXPECT_NE(window.shown.find("Search completed, 1 device found.\r\n"), std::string::npos);
}

}  // namespace
}  // namespace fernwick::test
