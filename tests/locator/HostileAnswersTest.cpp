// What a host on the segment can send to hold, cut short or forge an
// exchange, and what the exchanges make of it.
#include <algorithm>

#include "ConfigureFixture.h"
#include "protocol/TextField.h"

namespace fernwick::test {
namespace {

// Expected texts are spelled out in full, so the tests below compare the whole transcript and a
// forged or repeated line anywhere in it makes them fail.
const std::string SEARCH_HEADING = "Searching for remote devices, please wait.\r\n\r\n";
const std::string CONFIGURE_HEADING =
    "Sending new configuration to remote device, please wait.\r\n\r\n";
const std::string NO_DEVICE = SEARCH_HEADING + "Search completed, 0 devices found.\r\n";

// Stands for a digest that is not empty but was not computed from any password or nonce, which is
// all a forged negotiation step needs here.
constexpr std::string_view SOME_DIGEST = "0123456789abcdef0123456789abcdef";

// A configure answer under the search request's MAC, all zero.
DeviceRecord ZeroMacAnswer(std::string_view digest) {
    DeviceRecord answer = DeviceAnswer(OP_CONFIGURE, MacAddress{});
    WriteText(answer.bytes(), rec::digest, digest);
    // Stamped last because the digest changes the record's bytes. With a stale checksum the answer
    // would be ignored for that reason, and the cases using it would prove nothing.
    StampChecksum(answer);
    return answer;
}

TEST_F(LocatorTest, ConfigureAnswersChangeNothingDuringASearch) {
    const struct {
        const char* name;
        DeviceRecord answer;
    } cases[] = {
        {"zero MAC and a digest, as a negotiation step", ZeroMacAnswer(SOME_DIGEST)},
        {"zero MAC and an empty digest, as a refusal", ZeroMacAnswer("")},
        {"a device's MAC", DeviceAnswer(OP_CONFIGURE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases run one after another on the same locator and socket, so the sends of earlier
        // cases are still counted. Comparing with this baseline isolates the search started next.
        const std::size_t sent = socket.Sent().size();
        locator.OnSearch();
        // One answer is queued before each tick, so no tick of the search passes without one. Tick
        // asserts that the timer still runs, so an answer that ended the search early fails here,
        // and one that restarted the countdown leaves the timer running after the loop.
        for (int tick = 1; tick <= Locator::EXCHANGE_TICKS; ++tick) {
            Answer(c.answer, "10.77.1.66");
            Tick();
        }
        EXPECT_FALSE(window.ticking);
        EXPECT_EQ(window.shown, NO_DEVICE);
        EXPECT_EQ(socket.Sent().size(), sent + 1);  // no search sent again

        // And Stop ends the search at the next tick, whatever it reads.
        locator.OnSearch();
        // Three ticks put the search in mid-course, so the next OnSearch acts as Stop instead of
        // starting a search. Two answers are then queued for a single tick; what it leaves unread
        // is discarded by the send that opens the next case.
        Tick(3);
        locator.OnSearch();
        Answer(c.answer, "10.77.1.66");
        Answer(c.answer, "10.77.1.66");
        Tick();
        EXPECT_FALSE(window.ticking);
        EXPECT_EQ(window.shown, NO_DEVICE);
    }
}

// Both datagrams are waiting when the tick begins. The echo of the request completes the
// configuration, so the second one must stay in the socket and leave no line in the transcript.
TEST_F(ConfigureTest, AnAnswerThatEndsTheConfigurationEndsTheReadingOfItsTick) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    Answer(Echo(), "10.77.1.1");
    Answer(Device(2), "10.77.1.2");
    Tick();
    EXPECT_FALSE(window.ticking);
    EXPECT_EQ(window.shown, CONFIGURE_HEADING + ConfigureBlock("10.77.1.1") +
                                "    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n");
    EXPECT_EQ(socket.Pending(), 1U);  // for the next send to discard
}

// A device that answers every request with a negotiation step: a fresh nonce
// each time, or the nonce it was just sent under a digest of its own.
class NegotiationTest : public ConfigureTest, public testing::WithParamInterface<bool> {
  protected:
    // Builds on Echo, and so on the record last sent: call it after OnConfigure, and again after
    // each tick that sent a new request. With the parameter true, step 3 carries "nonce-3"; with
    // false, the nonce stays as sent and the digest differs from the one sent. Echo has already
    // stamped a checksum, which either change makes stale, hence the second stamp.
    DeviceRecord NextStep(int step) const {
        DeviceRecord answer = Echo();
        if (GetParam()) {
            answer.set_nonce("nonce-" + std::to_string(step));
        } else {
            WriteText(answer.bytes(), rec::digest, SOME_DIGEST);
        }
        StampChecksum(answer);
        return answer;
    }
};

// The device stays silent for ten ticks and answers in the eleventh, round after round. This shows
// that an accepted step renews the waiting time, while the number of steps stays bounded.
TEST_P(NegotiationTest, EndsWhenTheDeviceAsksForMoreStepsThanAllowed) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    const std::string step = ConfigureBlock("10.77.1.1") +
                             "    << OK: Negotiation in progress >>\r\n\r\n";
    std::string expected = CONFIGURE_HEADING;
    int ticks = 0;
    for (int i = 1; i <= Locator::MAX_NEGOTIATION_STEPS; ++i) {
        Tick(10);
        Answer(NextStep(i), "10.77.1.1");
        Tick();
        ticks += 11;
        expected += step;
        ASSERT_TRUE(window.ticking) << "step " << i;
        // A step restarts the countdown, and the tick that read it takes one off. With 50 ticks to
        // an exchange this gives 49 in every round; without the restart the first round would
        // leave 39.
        EXPECT_EQ(locator.Countdown(), Locator::EXCHANGE_TICKS - 1);
    }
    // One search request, one configuration request and one further request for each accepted
    // step.
    EXPECT_EQ(socket.Sent().size(), 2U + Locator::MAX_NEGOTIATION_STEPS);
    // The first step beyond the limit. It ends the exchange in its own tick, with an error block
    // and no new request, so a device cannot keep the tool negotiating forever.
    Answer(NextStep(Locator::MAX_NEGOTIATION_STEPS + 1), "10.77.1.1");
    Tick();

    EXPECT_FALSE(window.ticking);
    EXPECT_EQ(window.shown, expected + ConfigureBlock("10.77.1.1") +
                                "    << ERROR: Negotiation not completed >>\r\n\r\nDone.\r\n");
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::NegotiationIncomplete);
    EXPECT_EQ(socket.Sent().size(), 2U + Locator::MAX_NEGOTIATION_STEPS);  // nothing more sent
    EXPECT_TRUE(window.searchEnabled);
}

// Each round uses up the whole allowance of steps and then succeeds. If the count survived the
// first configuration, the second would be broken off at its first step.
TEST_P(NegotiationTest, TheStepsStartAfreshWithEachConfiguration) {
    for (int configuration = 0; configuration < 2; ++configuration) {
        SearchFinding({Device(1)});
        locator.OnConfigure();
        for (int i = 1; i <= Locator::MAX_NEGOTIATION_STEPS; ++i) {
            Answer(NextStep(i), "10.77.1.1");
            Tick();
        }
        // An unaltered echo, with nonce and digest as last sent, counts as acceptance even after
        // the last permitted step.
        Answer(Echo(), "10.77.1.1");
        Tick();
        EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::Configured);
    }
}

// Gives the two instances readable names. Test names may hold only letters and digits here, so the
// words are joined without spaces.
std::string NonceName(const testing::TestParamInfo<bool>& nonce) {
    return nonce.param ? "FreshNonce" : "SameNonce";
}

INSTANTIATE_TEST_SUITE_P(Nonces, NegotiationTest, testing::Values(true, false), NonceName);

// Device texts with line ends and other control characters, in every kind
// of reply block; the records keep their bytes.
TEST_F(ConfigureTest, DeviceTextsCannotForgeTranscriptLines) {
    // Each text tries to pass for a line of the tool's own: the description for a search result,
    // the location for a success message.
    const std::string description = "x\r\nSearch completed, 9 devices found.";
    const std::string location = "\n<< OK: Device succesfully configured>>";  // 39, the most
    // A control character is shown as a backslash, an x and two hex digits, so CR LF becomes the
    // eight visible characters \x0d\x0a and the text stays on its line. The doubled backslashes
    // are C++ escapes for single ones.
    const std::string shownDescription = "x\\x0d\\x0aSearch completed, 9 devices found.";
    const std::string shownLocation = "\\x0a<< OK: Device succesfully configured>>";

    SearchFinding({Device(1, location, description)});
    EXPECT_EQ(window.shown, SEARCH_HEADING +
                                SearchBlock("10.77.1.1", "00:1A:2B:00:00:01", shownLocation,
                                            shownDescription) +
                                "Search completed, 1 device found.\r\n");
    ASSERT_EQ(locator.Devices().size(), 1U);
    EXPECT_EQ(locator.Devices()[0].m_record, Device(1, location, description));

    // Replaces the fixture's EditAsUser, which would overwrite the location with "Hall B" and
    // remove the very text under test. Just the password is filled in.
    window.edit = [](const DeviceEntry& entry) {
        DeviceEntry edited = entry;
        edited.m_strPassword = "secret";
        return std::optional<DeviceEntry>(edited);
    };
    locator.OnConfigure();
    // Escaping belongs to the display alone. The 39-byte location grows to 42 characters when
    // escaped, so an escaped text passed through the dialog would no longer fit its 40-byte field.
    EXPECT_EQ(window.editedEntry->m_record.location(), location);  // the dialog's are raw
    Answer(Echo(), "10.77.1.1");
    Tick();
    EXPECT_EQ(window.shown, CONFIGURE_HEADING + "10.77.1.1 ---> " + shownDescription +
                                "\r\n    Location: " + shownLocation +
                                "\r\n    MAC: 00:1A:2B:00:00:01\r\n"
                                "    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n");

    // The zero fill ends both texts and leaves the MAC zero, which is why the expected block shows
    // 00:00:00:00:00:00.
    std::vector<std::uint8_t> announcement(ANNOUNCEMENT_SIZE, 0);
    const std::string_view legacyLocation = "Hall\r\n\\C";  // a backslash stays as it is
    const std::string_view legacyDescription = "Fernwick\x1b[2J110";
    std::copy(legacyLocation.begin(), legacyLocation.end(), &announcement[ann::location.offset]);
    std::copy(legacyDescription.begin(), legacyDescription.end(),
              &announcement[ann::description.offset]);
    locator.OnSearch();
    socket.Queue(announcement, "10.77.1.5");
    RunToCompletion();
    EXPECT_EQ(window.shown, SEARCH_HEADING +
                                "10.77.1.5 ---> Fernwick\\x1b[2J110\r\n"
                                "    Location: Hall\\x0d\\x0a\\C\r\n"
                                "    MAC: 00:00:00:00:00:00\r\n"
                                "    WARNING: Incompatible device!\r\n\r\n"
                                "Search completed, 1 device found.\r\n");
    ASSERT_EQ(locator.Legacy().size(), 1U);
    EXPECT_EQ(locator.Legacy()[0].m_strLocation, legacyLocation);
}

// However a configuration ends, the password typed for it is gone, and it
// was there for the digest until then.
TEST_F(ConfigureTest, ThePasswordIsWipedWhenTheConfigurationEnds) {
    // The answers are lambdas without captures, since they must convert to plain function
    // pointers. They therefore get the last request as an argument instead of calling the
    // fixture's Echo.
    const struct {
        const char* name;
        int answers;  // of the device, each in a tick of its own
        DeviceRecord (*answer)(const DeviceRecord& lastSent);
    } cases[] = {
        {"accepted", 1,
         [](const DeviceRecord& sent) {
             DeviceRecord echo = sent;
             echo.set_tag(DEVICE_TAG);
             StampChecksum(echo);
             return echo;
         }},
        {"refused", 1,
         [](const DeviceRecord& sent) {
             DeviceRecord refusal = sent;
             refusal.set_tag(DEVICE_TAG);
             // A zero in the first byte makes the digest an empty text, which is how a device
             // refuses a password. The remaining digest bytes may stay.
             refusal.bytes()[rec::digest.offset] = 0;
             StampChecksum(refusal);
             return refusal;
         }},
        {"silence", 0, nullptr},
        {"negotiation not completed", Locator::MAX_NEGOTIATION_STEPS + 1,
         [](const DeviceRecord& sent) {
             DeviceRecord step = sent;
             step.set_tag(DEVICE_TAG);
             // Appending to the nonce just received makes it differ from the one before in every
             // round, so each answer is a new step and the last one exceeds the limit.
             step.set_nonce(sent.nonce() + "+");
             StampChecksum(step);
             return step;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SearchFinding({Device(1)});
        locator.OnConfigure();
        for (int i = 0; i < c.answers; ++i) {
            // Checked before every answer, not just the first: a negotiation step calls for a new
            // digest, so wiping the password after the first request would be too early.
            EXPECT_EQ(locator.Target().m_strPassword, "secret");
            Answer(c.answer(LastSent()), "10.77.1.1");
            Tick();
        }
        // Matters for the silent case, which has to run out its countdown. In the others the last
        // answer has already stopped the timer and no tick is run.
        RunToCompletion();
        EXPECT_EQ(locator.Target().m_strPassword, "");
    }
}

}  // namespace
}  // namespace fernwick::test
