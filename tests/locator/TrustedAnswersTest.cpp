// A second host on the segment answers in the device's name: whose answer
// counts, and what is kept of the others.
#include "ConfigureFixture.h"
#include "locator/ConflictText.h"
#include "protocol/Ipv4Text.h"
#include "protocol/TextField.h"

namespace fernwick::test {
namespace {

const std::string SEARCH_HEADING = "Searching for remote devices, please wait.\r\n\r\n";
const std::string CONFIGURE_HEADING =
    "Sending new configuration to remote device, please wait.\r\n\r\n";

const std::string DEVICE = "10.77.1.1";    // where the search heard Device(1)
const std::string HOSTILE = "10.77.1.66";  // the other host
// The address Device(1) carries, which the request gives it again.
const std::string REQUESTED = FormatIpv4(Device(1).ip_address());

// The search answer a hostile host makes of the device's: its own gateway
// and DNS, and an empty nonce, so that the digest is over nothing.
DeviceRecord Forged(DeviceRecord record) {
    record.set_gateway(0x0A4D0142);
    record.set_dns(0x0A4D0142);
    WriteText(record.bytes(), rec::nonce, "");
    // Stamped after the last change, so that the record passes as a valid answer and is judged by
    // its content.
    StampChecksum(record);
    return record;
}

// Changes the nonce and nothing else but the checksum. The record is taken by value, so the
// caller's own is left as it was.
DeviceRecord WithNonce(DeviceRecord record, std::string_view nonce) {
    record.set_nonce(nonce);
    StampChecksum(record);
    return record;
}

// What the user does in the dialog, and DHCP switched on besides.
std::optional<DeviceEntry> EditWithDhcp(const DeviceEntry& entry) {
    auto edited = EditAsUser(entry);
    // The OR keeps the flags already set; it is computed as int, hence the cast back to 16 bits.
    edited->m_record.set_flags(static_cast<std::uint16_t>(edited->m_record.flags() | FLAG_DHCP));
    return edited;
}

TEST_F(LocatorTest, ASecondDifferentAnswerForAMacIsAConflictKeptWithTheListedDevice) {
    // A conflict needs a second answer for the same MAC that differs in its sender or in its
    // record, the nonce aside. The addresses are kept in the order first heard, without repeats,
    // so a record that changes at one address leaves that single address.
    const struct {
        const char* name;
        std::vector<std::pair<DeviceRecord, std::string>> answers;
        std::vector<std::string> conflict;  // none: no conflict
    } cases[] = {
        {"the same answer twice", {{Device(1), "10.77.1.1"}, {Device(1), "10.77.1.1"}}, {}},
        {"the same answer with a fresh nonce",
         {{Device(1), "10.77.1.1"}, {WithNonce(Device(1), "9d0e77aa"), "10.77.1.1"}},
         {}},
        {"the same answer from another address",
         {{Device(1), "10.77.1.1"}, {Device(1), "10.77.1.66"}},
         {"10.77.1.1", "10.77.1.66"}},
        {"another gateway and DNS from the same address",
         {{Device(1), "10.77.1.1"}, {Forged(Device(1)), "10.77.1.1"}},
         {"10.77.1.1"}},
        {"a forged answer before the device's",
         {{Forged(Device(1)), "10.77.1.66"}, {Device(1), "10.77.1.1"}},
         {"10.77.1.66", "10.77.1.1"}},
        {"three addresses, each once however often heard",
         {{Device(1), "10.77.1.1"},
          {Device(1), "10.77.1.2"},
          {Device(1), "10.77.1.1"},
          {Device(1), "10.77.1.3"},
          {Device(1), "10.77.1.2"}},
         {"10.77.1.1", "10.77.1.2", "10.77.1.3"}},
    };
    // The cases share one locator, so each search must also drop the devices and conflicts of the
    // case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        locator.OnSearch();
        for (const auto& [record, address] : c.answers) {
            Answer(record, address);
        }
        Answer(Device(2), "10.77.1.2");  // a device of its own, with no conflict
        RunToCompletion();

        const auto& [first, firstAddress] = c.answers.front();
        ASSERT_EQ(locator.Devices().size(), 2U);
        // The first answer stays listed even when it is the forged one: later answers mark the
        // conflict but do not replace the entry.
        EXPECT_EQ(locator.Devices()[0], (DeviceEntry{firstAddress, "", first}));
        // Later answers for the same MAC add neither text nor to the count, so five answers for
        // device 1 still end in 2 devices found.
        EXPECT_EQ(window.shown, SEARCH_HEADING + SearchBlock(firstAddress, "00:1A:2B:00:00:01") +
                                    SearchBlock("10.77.1.2", "00:1A:2B:00:00:02") +
                                    "Search completed, 2 devices found.\r\n");
        const Conflict* conflict = locator.ConflictOf(Mac(1));
        if (c.conflict.empty()) {
            EXPECT_EQ(conflict, nullptr);
        } else {
            ASSERT_NE(conflict, nullptr);
            EXPECT_EQ(conflict->m_addresses, c.conflict);
        }
        EXPECT_EQ(locator.ConflictOf(Mac(2)), nullptr);
    }
}

TEST_F(ConfigureTest, ADeviceInConflictIsRefusedBeforeItsDialogAndNothingIsSent) {
    locator.OnSearch();
    Answer(Forged(Device(1)), HOSTILE);
    Answer(Device(2), "10.77.1.2");
    Answer(Device(1), DEVICE);
    RunToCompletion();
    std::size_t choice = 0;
    // The lambda holds choice by reference, so setting it to 1 further down redirects the next
    // selection without a new handler.
    window.choose = [&](const std::vector<std::string>&) { return std::optional(choice); };
    const std::string transcript = window.shown;

    locator.OnConfigure();
    ASSERT_EQ(window.refusals.size(), 1U);
    // The full text is spelled out to pin the wording the user sees; the comparison after it ties
    // that wording to ConflictRefusal.
    EXPECT_EQ(window.refusals[0],
              "Different answers came for the device 00:1A:2B:00:00:01 from 10.77.1.66 and "
              "10.77.1.1: another host may be answering in its name. Nothing was sent to it; "
              "search again when only the device answers.");
    EXPECT_EQ(window.refusals[0], ConflictRefusal(Mac(1), *locator.ConflictOf(Mac(1))));
    EXPECT_EQ(window.editCount, 0);
    EXPECT_EQ(socket.Sent().size(), 1U);  // the search alone
    EXPECT_EQ(window.shown, transcript);
    // A refusal leaves the list and the button as they were, so the other device can be configured
    // without a new search.
    EXPECT_TRUE(window.configureEnabled);
    EXPECT_EQ(locator.Devices().size(), 2U);

    choice = 1;  // the other device is configured as ever
    locator.OnConfigure();
    EXPECT_EQ(window.refusals.size(), 1U);
    EXPECT_EQ(window.editCount, 1);
    // The search and the request for device 2.
    EXPECT_EQ(socket.Sent().size(), 2U);
}

TEST(ConflictText, NamesEveryAddressHeardUpToFour) {
    // Up to four addresses are named, with "and" before the last. Beyond that the rest become a
    // number: six addresses give four names and "2 more".
    const struct {
        std::vector<std::string> addresses;
        const char* named;
    } cases[] = {
        {{"10.0.0.1"}, "from 10.0.0.1:"},
        {{"10.0.0.1", "10.0.0.2"}, "from 10.0.0.1 and 10.0.0.2:"},
        {{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"},
         "from 10.0.0.1, 10.0.0.2, 10.0.0.3 and 10.0.0.4:"},
        {{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5", "10.0.0.6"},
         "from 10.0.0.1, 10.0.0.2, 10.0.0.3, 10.0.0.4 and 2 more:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConflictText(Mac(1), Conflict{c.addresses}),
                  std::string("Different answers came for the device 00:1A:2B:00:00:01 ") +
                      c.named + " another host may be answering in its name.");
    }
}

TEST_F(ConfigureTest, TheConflictsOfASearchGoWithItsList) {
    locator.OnSearch();
    Answer(Device(1), DEVICE);
    Answer(Device(1), HOSTILE);
    RunToCompletion();
    ASSERT_NE(locator.ConflictOf(Mac(1)), nullptr);

    // The second search hears a single answer for the MAC. Were the old conflict kept, the device
    // would be refused although nobody else answers any more.
    SearchFinding({Device(1)});
    EXPECT_EQ(locator.ConflictOf(Mac(1)), nullptr);
    locator.OnConfigure();
    EXPECT_TRUE(window.refusals.empty());
    EXPECT_EQ(window.editCount, 1);
}

// The device at DEVICE is configured (EditAsUser: the location only, so the
// request gives it REQUESTED again) while another host answers as well.
TEST_F(ConfigureTest, OnlyTheDevicesAddressesDecideTheOutcomeAndTheOthersAreKept) {
    // What an answer says; each kind is made from the echo of the request, so they differ in the
    // digest or the nonce alone.
    enum Said { ECHO, REFUSAL, NEW_NONCE };
    struct Heard {
        Said said;
        std::string address;
    };
    // The address where the search heard the device may decide with any of the three answers. The
    // address the request gives may decide with an echo alone, and with DHCP off, since a device
    // that took the request may already answer from there. With DHCP on the request fixes no
    // address, so an echo from there is ignored as well. Ignored answers are kept with sender,
    // meaning and count: three nonces from one host make one entry with count 3.
    const struct {
        const char* name;
        bool dhcp;
        std::vector<Heard> answers;  // in one tick, in this order
        ConfigureAnswer outcome;
        std::string answerAddress;
        std::vector<IgnoredAnswer> ignored;
    } cases[] = {
        {"a forged echo, then the device's refusal",
         false,
         {{ECHO, HOSTILE}, {REFUSAL, DEVICE}},
         ConfigureAnswer::WrongPassword,
         DEVICE,
         {{HOSTILE, ConfigureAnswer::Configured, 1}}},
        {"a forged refusal, then the device's echo",
         false,
         {{REFUSAL, HOSTILE}, {ECHO, DEVICE}},
         ConfigureAnswer::Configured,
         DEVICE,
         {{HOSTILE, ConfigureAnswer::WrongPassword, 1}}},
        {"nonces the other host chose, never answered",
         false,
         {{NEW_NONCE, HOSTILE}, {NEW_NONCE, HOSTILE}, {NEW_NONCE, HOSTILE}, {ECHO, DEVICE}},
         ConfigureAnswer::Configured,
         DEVICE,
         {{HOSTILE, ConfigureAnswer::Negotiating, 3}}},
        {"only forged answers",
         false,
         {{ECHO, HOSTILE}, {REFUSAL, "10.77.1.67"}},
         ConfigureAnswer::None,
         "",
         {{HOSTILE, ConfigureAnswer::Configured, 1},
          {"10.77.1.67", ConfigureAnswer::WrongPassword, 1}}},
        {"the echo from the address the request gives",
         false,
         {{ECHO, REQUESTED}},
         ConfigureAnswer::Configured,
         REQUESTED,
         {}},
        {"a refusal from the address the request gives",
         false,
         {{REFUSAL, REQUESTED}},
         ConfigureAnswer::None,
         "",
         {{REQUESTED, ConfigureAnswer::WrongPassword, 1}}},
        {"a new nonce from the address the request gives",
         false,
         {{NEW_NONCE, REQUESTED}},
         ConfigureAnswer::None,
         "",
         {{REQUESTED, ConfigureAnswer::Negotiating, 1}}},
        {"with DHCP on, the echo from the search's address",
         true,
         {{ECHO, DEVICE}},
         ConfigureAnswer::Configured,
         DEVICE,
         {}},
        {"with DHCP on, the echo from the address in the request",
         true,
         {{ECHO, REQUESTED}},
         ConfigureAnswer::None,
         "",
         {{REQUESTED, ConfigureAnswer::Configured, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.edit = c.dhcp ? EditWithDhcp : EditAsUser;
        // A new search for each case, because the exchange before it emptied the list and left its
        // own outcome and ignored answers.
        SearchFinding({Device(1)});
        locator.OnConfigure();
        // Kept for comparison at the end: a nonce from the other host must not draw a new digest
        // out of the locator.
        const DeviceRecord request = LastSent();
        const std::size_t sent = socket.Sent().size();
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            // Nothing is sent while the answers are queued, so each of them starts from the same
            // request.
            DeviceRecord answer = Echo();
            if (c.answers[i].said == REFUSAL) {
                WriteText(answer.bytes(), rec::digest, "");
            } else if (c.answers[i].said == NEW_NONCE) {
                // The index makes the nonces differ, "chosen-0", "chosen-1" and so on, so that
                // each one is a new challenge and not a repeat.
                answer.set_nonce("chosen-" + std::to_string(i));
            }
            // Stamped after the digest or nonce was changed, so that no answer drops out for its
            // checksum and the sender's address is what decides.
            StampChecksum(answer);
            Answer(answer, c.answers[i].address);
        }
        RunToCompletion();

        EXPECT_EQ(locator.LastConfigureAnswer(), c.outcome);
        EXPECT_EQ(locator.AnswerAddress(), c.answerAddress);
        EXPECT_EQ(locator.IgnoredAnswers(), c.ignored);
        EXPECT_EQ(socket.Sent().size(), sent);  // the request alone, never again
        EXPECT_EQ(LastSent(), request);
        // The transcript holds the counted answer alone.
        const char* result = c.outcome == ConfigureAnswer::Configured
                                 ? "    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n"
                                 : "    << ERROR: Wrong password >>\r\n\r\nDone.\r\n";
        // An empty answer address means that no answer counted, and then result is not used,
        // although it holds the refusal text for the outcome None. Forged answers alone therefore
        // read as "No response.", the same as silence.
        EXPECT_EQ(window.shown,
                  CONFIGURE_HEADING + (c.answerAddress.empty()
                                           ? std::string("No response.\r\n")
                                           : ConfigureBlock(c.answerAddress) + result));
    }
}

// The two addresses in turn: the challenge counts because it comes from where the search heard the
// device, and the final echo counts from the address that the request gives.
TEST_F(ConfigureTest, ANegotiationStepOfTheDeviceIsAnsweredAndTheAcceptanceCounted) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    Answer(WithNonce(Echo(), "fresh-nonce"), DEVICE);
    Tick();
    // The search, the request and the request sent again with the new nonce. The next Echo is made
    // from this last one, as the device would echo it.
    ASSERT_EQ(socket.Sent().size(), 3U);
    EXPECT_EQ(LastSent().nonce(), "fresh-nonce");
    Answer(Echo(), REQUESTED);  // taken, and answered from its new address
    Tick();
    EXPECT_EQ(locator.LastConfigureAnswer(), ConfigureAnswer::Configured);
    EXPECT_EQ(locator.AnswerAddress(), REQUESTED);
    EXPECT_TRUE(locator.IgnoredAnswers().empty());
}

TEST_F(ConfigureTest, TheIgnoredAnswersGoWithTheirExchange) {
    SearchFinding({Device(1)});
    locator.OnConfigure();
    // The other host's echo is the one answer here, so the exchange ends without an outcome but
    // with an entry among the ignored.
    Answer(Echo(), HOSTILE);
    RunToCompletion();
    ASSERT_EQ(locator.IgnoredAnswers().size(), 1U);

    // The next search already clears them, before any new configuration, so what is read after an
    // exchange belongs to that exchange.
    SearchFinding({Device(1)});
    EXPECT_TRUE(locator.IgnoredAnswers().empty());
    EXPECT_EQ(locator.AnswerAddress(), "");
}

}  // namespace
}  // namespace fernwick::test
