/*
 * Drives a Locator through configuration exchanges against a scripted socket and a recording
 * window, and checks the record sent, the transcript, the state of the buttons and the outcome.
 * Most tests search first, because the list a search leaves is what OnConfigure offers; the dialog
 * then edits an entry, the request goes out, and queued answers take effect when a tick reads
 * them. Echo builds its answer from the record last sent, so it has to be called after
 * OnConfigure, and again after a resend. The last test needs neither search nor dialog: it passes
 * the entry and its edited copy directly.
 */
#include <cstring>

#include "ConfigureFixture.h"
#include "protocol/Classify.h"
#include "protocol/Digest.h"

namespace fernwick::test {
namespace {

const std::string HEADING = "Sending new configuration to remote device, please wait.\r\n\r\n";

// With a single entry there is nothing to choose, so the selection dialog is skipped and the entry
// reaches the configuration dialog as the search heard it, with an empty password.
TEST_F(ConfigureTest, OneDeviceGoesStraightToTheConfigurationDialog) {
    SearchFinding({Device(1)});
    locator.OnConfigure();

    EXPECT_EQ(window.chooseCount, 0);
    ASSERT_EQ(window.editCount, 1);
    EXPECT_EQ(window.editedEntry->m_record, Device(1));
    EXPECT_EQ(window.editedEntry->m_strPassword, "");
}

TEST_F(ConfigureTest, TheRequestIsTheEditedRecordWithOpcodeTagDigestAndChecksum) {
    SearchFinding({Device(1)});
    locator.OnConfigure();

    // The search was the first record sent, so the request is the second.
    ASSERT_EQ(socket.Sent().size(), 2U);
    const DeviceRecord sent = LastSent();
    EXPECT_EQ(ClassifyDatagram(sent.bytes()), DG_IGNORED);  // a tool's record, not a device's
    EXPECT_EQ(sent.opcode(), OP_CONFIGURE);
    EXPECT_EQ(sent.tag(), TOOL_TAG);
    EXPECT_TRUE(VerifyChecksum(sent));
    // The digest is computed again from the sent record and the password typed; the request must
    // carry the same one, over the nonce of the search answer.
    DeviceEntry expected{"10.77.1.1", "secret", sent};
    ComputeDigest(expected);
    EXPECT_EQ(sent.digest(), expected.m_record.digest());
    EXPECT_EQ(sent.location(), "Hall B");
    EXPECT_EQ(sent.nonce(), Device(1).nonce());

    EXPECT_EQ(window.shown, HEADING);
    EXPECT_FALSE(window.searchEnabled);
    EXPECT_EQ(window.searchCaption, "Search");
    EXPECT_FALSE(window.configureEnabled);
    // The list is emptied once the request is out, while the target keeps the address and the
    // password that the exchange still needs.
    EXPECT_TRUE(locator.Devices().empty());
    // A full window is 50 ticks, each worth 2 percent of progress.
    EXPECT_EQ(locator.Countdown(), 50);
    EXPECT_EQ(locator.Target().m_strAddress, "10.77.1.1");
    EXPECT_EQ(locator.Target().m_strPassword, "secret");
}

TEST_F(ConfigureTest, TwoDevicesAreOfferedInListOrderAndTheChosenIndexIsConfigured) {
    // Device 9 answers before device 2, so the expected labels show that the list keeps the order
    // of arrival and does not sort by MAC. Index 1 is therefore South, heard at 10.77.1.2.
    SearchFinding({Device(9, "North"), Device(2, "South")});
    window.choose = [](const std::vector<std::string>&) { return std::optional<std::size_t>(1); };
    locator.OnConfigure();

    EXPECT_EQ(window.offeredLabels,
              (std::vector<std::string>{"00:1A:2B:00:00:09 - North - Fernwick 198 gateway",
                                        "00:1A:2B:00:00:02 - South - Fernwick 198 gateway"}));
    ASSERT_TRUE(window.editedEntry.has_value());
    EXPECT_EQ(window.editedEntry->m_record.location(), "South");
    EXPECT_EQ(window.editedEntry->m_strAddress, "10.77.1.2");
}

TEST_F(ConfigureTest, CancellingEitherDialogChangesNothing) {
    // The list holds two devices, so 0 and 1 are valid and 2 is the first index outside; it must
    // end like a cancelled selection. Its edit would succeed, so nothing but the index can stop
    // the request.
    struct Case {
        const char* name;
        std::optional<std::size_t> chosen;
        bool editOk;
    } cases[] = {{"selection cancelled", std::nullopt, true},
                 {"configuration cancelled", 0, false},
                 {"index outside the list", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SearchFinding({Device(1), Device(2)});
        // Taken after the search, which adds text and a send of its own; OnConfigure must add
        // nothing to either.
        const std::string transcript = window.shown;
        const std::size_t sent = socket.Sent().size();
        window.choose = [&](const std::vector<std::string>&) { return c.chosen; };
        window.edit = [&](const DeviceEntry& e) { return c.editOk ? EditAsUser(e) : std::nullopt; };
        locator.OnConfigure();
        EXPECT_EQ(socket.Sent().size(), sent);
        EXPECT_EQ(window.shown, transcript);
        EXPECT_EQ(locator.Devices().size(), 2U);
        EXPECT_TRUE(window.configureEnabled);
        EXPECT_TRUE(window.searchEnabled);
        EXPECT_FALSE(window.ticking);
    }
}

TEST_F(ConfigureTest, AnEchoIsReportedAsConfiguredAndEndsTheExchangeInTheSameTick) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    // The echo is read on the fourth tick, far from the end of the 50, so a stopped timer and a
    // progress of 100 show an early end and not a countdown that ran out.
    Tick(3);
    Answer(Echo(), "10.77.1.1");
    Tick();

    EXPECT_EQ(window.shown, HEADING + ConfigureBlock("10.77.1.1") +
                                "    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n");
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::Configured);
    EXPECT_FALSE(window.ticking);
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_TRUE(window.searchEnabled);
    EXPECT_FALSE(window.configureEnabled);  // the list was emptied
}

TEST_F(ConfigureTest, AnEmptyDigestIsAWrongPassword) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    DeviceRecord refusal = Echo();
    // A zero in the first byte makes the field an empty text, whatever bytes follow it. The
    // checksum is stamped afterwards, so that the refusal is still a valid record.
    refusal.bytes()[rec::digest.offset] = 0;
    StampChecksum(refusal);
    Answer(refusal, "10.77.1.1");
    Tick();

    EXPECT_EQ(window.shown, HEADING + ConfigureBlock("10.77.1.1") +
                                "    << ERROR: Wrong password >>\r\n\r\nDone.\r\n");
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::WrongPassword);
}

TEST_F(ConfigureTest, AFreshNonceIsAnsweredWithANewDigestAndAFreshWindow) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    Tick(10);
    DeviceRecord challenge = Echo();
    challenge.set_nonce("fresh-nonce");
    StampChecksum(challenge);
    Answer(challenge, "10.77.1.1");
    Tick();

    EXPECT_EQ(window.shown, HEADING + ConfigureBlock("10.77.1.1") +
                                "    << OK: Negotiation in progress >>\r\n\r\n");
    // Without the restart 39 ticks would be left. The tick that reads the challenge sets the
    // window back to 50 and then takes one, which gives 49 and a progress of 2.
    EXPECT_EQ(locator.Countdown(), 49);
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::Negotiating);
    EXPECT_EQ(window.progress.back(), 2);
    ASSERT_EQ(socket.Sent().size(), 3U);
    const DeviceRecord resent = LastSent();
    EXPECT_EQ(resent.nonce(), "fresh-nonce");
    // The address can stay empty because the digest does not depend on it; the resent record, with
    // its new nonce, and the password are enough.
    DeviceEntry expected{"", "secret", resent};
    ComputeDigest(expected);
    EXPECT_EQ(resent.digest(), expected.m_record.digest());
    EXPECT_TRUE(VerifyChecksum(resent));

    Answer(Echo(), "10.77.1.1");  // judged against the updated record
    Tick();
    EXPECT_EQ(window.shown, HEADING + ConfigureBlock("10.77.1.1") +
                                "    << OK: Negotiation in progress >>\r\n\r\n" +
                                ConfigureBlock("10.77.1.1") +
                                "    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n");
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::Configured);
}

TEST_F(ConfigureTest, SilenceAndForeignMacsEndWithNoResponse) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    // The foreign echo has a valid checksum but another device's MAC. It leaves no trace in the
    // transcript, and the countdown runs out as if nobody had answered.
    DeviceRecord foreign = Echo();
    foreign.set_mac(Mac(7));
    StampChecksum(foreign);
    Answer(foreign, "10.77.1.7");
    RunToCompletion();

    EXPECT_EQ(window.shown, HEADING + "No response.\r\n");
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::None);
    EXPECT_FALSE(window.configureEnabled);
    EXPECT_TRUE(window.searchEnabled);
}

TEST_F(ConfigureTest, ASearchAnswerDuringConfigurationIsListedAndCounted) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    Answer(Device(1), "10.77.1.1");  // the chosen device, but with opcode 0
    RunToCompletion();

    // A listed device counts as a reply, so the closing text is "Done." and not "No response.",
    // although no configuration outcome was heard. The entry also fills the emptied list again,
    // which is why Configure comes back.
    EXPECT_EQ(window.shown, HEADING + SearchBlock("10.77.1.1", "00:1A:2B:00:00:01") + "Done.\r\n");
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::None);  // "Done." without a result
    EXPECT_TRUE(window.configureEnabled);
}

TEST_F(ConfigureTest, AnyDifferenceBeforeTheTagIsNoEcho) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    DeviceRecord changedHostName = Echo();
    // One byte, the last of the host name, is enough to make the comparison fail. Nonce and digest
    // are still those sent, so the answer is neither an echo nor a refusal and is taken as
    // negotiation.
    changedHostName.bytes()[rec::host_name.end() - 1] = 'x';
    StampChecksum(changedHostName);
    Answer(changedHostName, "10.77.1.1");
    Tick();
    EXPECT_NE(window.shown.find("Negotiation in progress"), std::string::npos);
}

TEST_F(ConfigureTest, ASecondConfigureStartsFromTheNewSearchAnswerWithAnEmptyPassword) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    Answer(Echo(), "10.77.1.1");
    Tick();
    // The new search clears the outcome and rebuilds the list, so the dialog gets the record just
    // heard and not the entry edited before, whose password was filled in.
    SearchFinding({Device(1, "Hall B")});
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::None);  // of the last exchange only
    locator.OnConfigure();
    EXPECT_EQ(window.editedEntry->m_record, Device(1, "Hall B"));
    EXPECT_EQ(window.editedEntry->m_strPassword, "");
}

TEST_F(ConfigureTest, BothExchangesTakeTheirStepsInOrder) {
    using Events = std::vector<std::string>;
    // The socket logs its sends into the window's own event list, so one sequence shows how they
    // interleave. A search changes the window before it sends; a configuration sends before it
    // touches the window.
    socket.log = &window.events;
    locator.OnSearch();
    EXPECT_EQ(window.events, (Events{"caption Stop", "disable configure", "show", "send",
                                     "progress 0", "start tick"}));
    Answer(Device(1), "10.77.1.1");
    RunToCompletion();
    const Events last(window.events.end() - 8, window.events.end());
    EXPECT_EQ(last, (Events{"progress 96", "progress 98", "show", "stop tick", "caption Search",
                            "enable search", "enable configure", "progress 100"}));

    window.events.clear();
    locator.OnConfigure();
    EXPECT_EQ(window.events, (Events{"send", "disable search", "disable configure", "show",
                                     "progress 0", "start tick"}));
    window.events.clear();
    Answer(Echo(), "10.77.1.1");
    Tick();
    // The list is empty here, so no event enables Configure, unlike at the end of the search
    // above.
    EXPECT_EQ(window.events, (Events{"show", "show", "stop tick", "caption Search", "enable search",
                                     "progress 100"}));
}

// apply's exchanges: a Locator of their own for each device that another
// Locator's search found, with no search and no dialog of its own; the
// answers are judged by where that search heard the device.
TEST_F(ConfigureTest, ADeviceAnotherSearchFoundIsConfiguredWithoutASearchOfItsOwn) {
    const DeviceEntry found{"10.77.1.1", "", Device(1)};
    // EditAsUser returns an entry for any input, so the result can be dereferenced without a
    // check.
    locator.OnConfigure(found, *EditAsUser(found));

    ASSERT_EQ(socket.Sent().size(), 1U);
    EXPECT_EQ(window.editCount, 0);
    const DeviceRecord sent = LastSent();
    EXPECT_EQ(sent.opcode(), OP_CONFIGURE);
    EXPECT_EQ(sent.location(), "Hall B");
    DeviceEntry expected{"10.77.1.1", "secret", sent};
    ComputeDigest(expected);
    EXPECT_EQ(sent.digest(), expected.m_record.digest());

    // Both echoes hold the same bytes and are read in one tick, the other host's first. The one
    // from the address where the device was found decides, and the earlier one is kept as ignored.
    socket.QueueBytes(Echo().bytes(), "10.77.1.66");
    socket.QueueBytes(Echo().bytes(), "10.77.1.1");
    locator.OnTimer();
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::Configured);
    EXPECT_EQ(locator.AnswerAddress(), "10.77.1.1");
    ASSERT_EQ(locator.IgnoredAnswers().size(), 1U);
    EXPECT_EQ(locator.IgnoredAnswers()[0].m_strAddress, "10.77.1.66");
    EXPECT_FALSE(locator.Running());
    EXPECT_EQ(locator.Target().m_strPassword, "");  // wiped once the exchange ended
}

}  // namespace
}  // namespace fernwick::test
