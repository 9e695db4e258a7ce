/*
 * Runs the search and configure commands in-process against scripted devices, then compares the
 * exit status, both output streams and the requests the devices received. A test first adds device
 * records and picks how the devices answer a configure request, because the command runs its whole
 * exchange inside one call. The fixture supplies one set of devices and a report that writes to
 * its two string streams. Streams and recorded requests accumulate within a test, so table-driven
 * cases either build their own devices and streams for each row or clear the shared error stream
 * first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>

#include "ScriptedDevices.h"
#include "TypedPassword.h"
#include "cli/commands/Commands.h"
#include "cli/console/TerminalText.h"
#include "protocol/Digest.h"
#include "protocol/MacText.h"

namespace fernwick::test {
namespace {

// Configure searches before it sends anything, so its transcript opens with this text too. The
// blank line belongs to the heading, which lets a device block be appended directly.
const std::string SEARCH_HEADING = "Searching for remote devices, please wait.\n\n";

// A listed device's block as the console prints it.
std::string ConsoleBlock(const std::string& address, std::uint8_t macLast,
                         const std::string& location = "Hall A") {
    // The expected block goes through the same TerminalText conversion as console output, so a
    // comparison covers the layout and the values and does not depend on how line ends or special
    // characters are converted.
    return TerminalText(test::SearchBlock(address, FormatMac(Mac(macLast)), location));
}

// Googletest builds a new fixture for each test, so devices, streams and requests start empty
// every time. Within one test they are shared by all calls of Configure.
class CommandsTest : public testing::Test {
  protected:
    // `fernwick configure` with `options` and the password "pw".
    ExitStatus Configure(std::uint8_t macLast, std::vector<FieldInput> options) {
        // The options come in by value and are moved on, so a test can pass the constant USER
        // again and again.
        return RunConfigure(devices.socket, devices.Pace(), Mac(macLast), std::move(options),
                            PASSWORD, report);
    }

    ScriptedDevices devices;
    std::ostringstream out;
    std::ostringstream err;
    // Adds no text of its own, which lets the tests compare the whole of stderr with the command's
    // own messages.
    NoExplanation quiet;
    // Must stay below quiet, out and err: members are initialised in declaration order, and the
    // report is built from those three and writes through to them.
    const Report report{OutputFormat::Transcript, quiet, out, err};
    // Given wherever the user name is not the point, because a refusal after an empty user name
    // adds a hint to stderr and would disturb the comparison.
    const std::vector<FieldInput> USER = {{ConfigField::UserName, "--user", "admin"}};
    // Can be read repeatedly: tables run several configurations with this one reader, and each
    // gets "pw".
    const PasswordReader PASSWORD = TypedPassword("pw");
};

TEST_F(CommandsTest, SearchPrintsTheTranscriptAndExitsByWhatAnswered) {
    devices.Add(FoundRecord(1), "10.77.1.1");
    devices.Add(FoundRecord(2, "Hall B"), "10.77.1.2");
    EXPECT_EQ(RunSearch(devices.socket, devices.Pace(), report), EXIT_OK);
    // The blocks follow in the order in which the devices were added, and the closing line counts
    // both.
    EXPECT_EQ(out.str(), SEARCH_HEADING + ConsoleBlock("10.77.1.1", 1) +
                             ConsoleBlock("10.77.1.2", 2, "Hall B") +
                             "Search completed, 2 devices found.\n");
}

TEST_F(CommandsTest, SearchExitsWithOneOnlyWhenNothingAnswered) {
    EXPECT_EQ(RunSearch(devices.socket, devices.Pace(), report), EXIT_NONE_ANSWERED);
    EXPECT_EQ(out.str(), SEARCH_HEADING + "Search completed, 0 devices found.\n");

    // A second set of devices holds nothing but an announcement. It counts as an answer for the
    // exit status, although such a device cannot be configured; with the empty set above, the
    // status was EXIT_NONE_ANSWERED.
    ScriptedDevices onlyLegacy;
    onlyLegacy.Add(Announcement(7, "Store room"), "10.77.1.3");
    EXPECT_EQ(RunSearch(onlyLegacy.socket, onlyLegacy.Pace(), report), EXIT_OK);
}

TEST(CommandsCsv, SearchWritesTheDeviceListAndCountsTheIncompatibleDevicesLeftOut) {
    const struct {
        int incompatibleAnnouncements;  // MACs 7, 8, ... each announcing twice
        std::string err;
    } cases[] = {
        {0, ""},
        {1, "1 incompatible device, which cannot be configured, is not in the list.\n"},
        {2, "2 incompatible devices, which cannot be configured, are not in the list.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.incompatibleAnnouncements);
        ScriptedDevices devices;
        devices.Add(FoundRecord(1), "10.77.1.1");
        for (int i = 0; i < c.incompatibleAnnouncements; ++i) {
            const auto mac = static_cast<std::uint8_t>(7 + i);
            devices.Add(Announcement(mac, "Store room"), "10.77.1.7");
            devices.Add(Announcement(mac, "Store room"), "10.77.1.7");
        }
        std::ostringstream out;
        std::ostringstream err;
        NoExplanation quiet;
        EXPECT_EQ(RunSearch(devices.socket, devices.Pace(), {OutputFormat::Csv, quiet, out, err}),
                  EXIT_OK);
        // Stdout holds the header and the one configurable device and nothing else, with no search
        // heading, so that it can be read as CSV. Each row ends in CR LF.
        EXPECT_EQ(out.str(),
                  "mac,address,description,location,dhcp,ip_address,subnet_mask,gateway,dns,"
                  "http_port,modbus_port,netbios,netbios_name,domain_name\r\n"
                  "00:1A:2B:00:00:01,10.77.1.1,Fernwick 198 gateway,Hall A,true,10.77.1.1,"
                  "255.255.0.0,10.77.0.1,8.8.8.8,80,502,false,GATEWAY-A,plant.lan\r\n");
        // The notice goes to stderr, because a line about the devices left out would break the CSV
        // on stdout.
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(CommandsCsv, OnATerminalTheTextsControlCharactersAreEscapedAndInAFileKept) {
    const std::string header =
        "mac,address,description,location,dhcp,ip_address,subnet_mask,gateway,dns,"
        "http_port,modbus_port,netbios,netbios_name,domain_name\r\n";
    const std::string row = "00:1A:2B:00:00:01,10.77.1.1,Fernwick 198 gateway,";
    const std::string rest =
        ",true,10.77.1.1,255.255.0.0,10.77.0.1,8.8.8.8,80,502,false,GATEWAY-A,plant.lan\r\n";
    const struct {
        // The width of the terminal that stdout goes to, or none when it goes to a file. Its
        // presence is what turns escaping on here.
        std::optional<std::size_t> columns;
        // The text holds ESC and BEL, which on a terminal would frame a command to set the window
        // title. Escaped, each of the two bytes becomes four plain characters, such as a backslash
        // followed by x1b, and the printable characters between them stay as they are.
        std::string location;
    } cases[] = {
        {std::nullopt, "Hall\x1b]0;owned\x07 A"},
        {80, "Hall\\x1b]0;owned\\x07 A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns.value_or(0));
        ScriptedDevices devices;
        devices.Add(FoundRecord(1, "Hall\x1b]0;owned\x07 A"), "10.77.1.1");
        std::ostringstream out;
        std::ostringstream err;
        NoExplanation quiet;
        EXPECT_EQ(RunSearch(devices.socket, devices.Pace(),
                            {OutputFormat::Csv, quiet, out, err, c.columns}),
                  EXIT_OK);
        EXPECT_EQ(out.str(), header + row + c.location + rest);
    }
}

TEST_F(CommandsTest, ConfigureExitsByTheDevicesAnswer) {
    const struct {
        ScriptedDevices::ConfigureReply reply;
        ExitStatus status;
        std::string ending;
    } cases[] = {
        {ScriptedDevices::ConfigureReply::Echo, EXIT_OK,
         "    << OK: Device succesfully configured>>\n\nDone.\n"},
        {ScriptedDevices::ConfigureReply::EmptyDigest, EXIT_WRONG_PASSWORD,
         "    << ERROR: Wrong password >>\n\nDone.\n"},
        {ScriptedDevices::ConfigureReply::Silence, EXIT_NO_RESPONSE, "No response.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Each row needs its own devices, since the request count below is taken per configuration
        // and the reply mode holds for the whole set.
        ScriptedDevices scripted;
        scripted.Add(FoundRecord(1), "10.77.1.1");
        scripted.configureReply = c.reply;
        // The transcript is separate for each row so that its start and end can be checked, while
        // err is shared: it is compared once after the loop and shows that none of the three
        // outcomes writes to stderr.
        std::ostringstream transcript;
        EXPECT_EQ(RunConfigure(scripted.socket, scripted.Pace(), Mac(1), USER, PASSWORD,
                               {OutputFormat::Transcript, quiet, transcript, err}),
                  c.status);
        EXPECT_TRUE(transcript.str().starts_with(SEARCH_HEADING + ConsoleBlock("10.77.1.1", 1)));
        EXPECT_TRUE(transcript.str().ends_with(c.ending)) << transcript.str();
        // One request goes out even in the row where the device stays silent, so a missing answer
        // does not bring a second attempt.
        EXPECT_EQ(scripted.ConfigureRequests().size(), 1U);
    }
    EXPECT_EQ(err.str(), "");
}

TEST_F(CommandsTest, TheDeviceWithTheMacGetsTheEditedRecordWithTheDigestOverThePassword) {
    devices.Add(FoundRecord(1), "10.77.1.1");
    devices.Add(FoundRecord(2, "Hall B"), "10.77.1.2");
    std::vector<FieldInput> inputs = USER;
    inputs.push_back({ConfigField::Location, "--location", "Hall C"});
    EXPECT_EQ(Configure(2, inputs), EXIT_OK);

    // An assertion that ends the test, because the next line reads element 0 and would run past
    // the end of an empty list.
    ASSERT_EQ(devices.ConfigureRequests().size(), 1U);
    const DeviceRecord sent = devices.ConfigureRequests()[0];
    EXPECT_EQ(sent.mac(), Mac(2));
    EXPECT_EQ(sent.location(), "Hall C");
    EXPECT_EQ(sent.user_name(), "admin");
    // The expected digest is computed over a copy of the record exactly as it went out, together
    // with the password "pw". It matches only if the command made its digest with that password
    // and for the final field values. ComputeDigest writes into the entry's own record, so the
    // sent one stays as received.
    DeviceEntry expected{"10.77.1.2", "pw", sent};
    ComputeDigest(expected);
    EXPECT_EQ(sent.digest(), expected.m_record.digest());
}

TEST_F(CommandsTest, RefusedInputsSendNothingAtAll) {
    devices.Add(FoundRecord(1), "10.77.1.1");
    // The second row is refused for its length alone: 31 zeros and "80" make 33 characters,
    // although the number itself would fit. The third row would fail at the password too, and its
    // message shows that the option is judged first.
    const struct {
        std::vector<FieldInput> options;
        std::optional<std::string> passwordRefusal;
        std::string message;
        // Zero proves that the options were checked before anybody was asked for a password; one
        // means that the options passed and the password reader itself refused.
        int reads;  // of the password
    } cases[] = {
        {{{ConfigField::HttpPort, "--http-port", "65536"}},
         std::nullopt,
         "--http-port: Please enter an integer between 0 and 65535.\n",
         0},
        {{{ConfigField::HttpPort, "--http-port", std::string(31, '0') + "80"}},
         std::nullopt,
         "--http-port: Please enter no more than 31 characters.\n",
         0},
        // An option is refused before the password is asked for, which would
        // have been in vain, or would have failed.
        {{{ConfigField::Location, "--location", std::string(40, 'x')}},
         "no terminal",
         "--location: Please enter no more than 39 characters.\n",
         0},
        {USER, "no terminal", "no terminal\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The stream is the fixture's and keeps what earlier rows wrote, so it is emptied before
        // each comparison.
        err.str("");
        int reads = 0;
        // A reader returns a message to refuse and nothing when it has read a password. The secret
        // can stay unfilled here, because the one row that gets this far returns a refusal.
        const PasswordReader readPassword = [&](SecretText&) {
            ++reads;
            return c.passwordRefusal;
        };
        EXPECT_EQ(
            RunConfigure(devices.socket, devices.Pace(), Mac(1), c.options, readPassword, report),
            EXIT_USAGE);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_EQ(reads, c.reads);
    }
    // Looks at the socket's traffic as a whole and not just at configure requests: not even the
    // search may go out. The empty stdout below agrees, as the search heading was never printed.
    EXPECT_TRUE(devices.socket.Sent().empty());
    EXPECT_EQ(out.str(), "");
}

TEST_F(CommandsTest, AMacThatDidNotAnswerIsRefusedAfterTheSearch) {
    devices.Add(FoundRecord(1), "10.77.1.1");
    devices.Add(Announcement(7, "Store room"), "10.77.1.3");
    const struct {
        // Two ways to miss: 9 belongs to no device added above, while 7 did announce itself but is
        // of the incompatible kind, and the message has to tell these apart.
        std::uint8_t macLast;
        std::string message;
    } cases[] = {
        {9, "No device with the MAC 00:1A:2B:00:00:09 answered the search.\n"},
        {7,
         "The device 00:1A:2B:00:00:07 is an incompatible device, which cannot be "
         "configured.\n"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(Configure(c.macLast, USER), EXIT_USAGE);
        EXPECT_EQ(err.str(), c.message);
    }
    EXPECT_TRUE(devices.ConfigureRequests().empty());
}

TEST_F(CommandsTest, ADeviceTextTheDialogRefusesStopsTheConfiguration) {
    DeviceRecord full = FoundRecord(1);
    // Fills the field to its last byte, which leaves no terminating zero. The text is then longer
    // than the 39 characters that the dialog's field takes, something no --location value could
    // bring about.
    std::memset(full.bytes().data() + rec::location.offset, 'L', rec::location.width);
    // The bytes were changed behind the record's back, so the checksum has to be made anew before
    // the record can pass as a device's answer.
    StampChecksum(full);
    devices.Add(full, "10.77.1.1");
    EXPECT_EQ(Configure(1, USER), EXIT_USAGE);
    EXPECT_EQ(err.str(),
              "The device's current location name is too long: its field takes no more than 39 "
              "characters. Give --location to replace it.\n");
    // The device's text is known only after the search, so the transcript ends with the finished
    // search, and the refusal has to come before any configure request.
    EXPECT_TRUE(devices.ConfigureRequests().empty());
    EXPECT_TRUE(out.str().ends_with("Search completed, 1 device found.\n"));
}

// Notes what the commands ask it to explain, and writes a mark on stderr.
class RecordingExplanation final : public Explanation {
  public:
    void EmptySearch(std::uint64_t lost, std::ostream& err) override {
        calls.push_back("empty search" + Lost(lost));
        err << "why\n";
    }
    void NoAnswer(const MacAddress& mac, ConfigureAnswer last, std::uint64_t lost,
                  std::ostream& err) override {
        // Built up from optional parts: with one lost datagram during a negotiation it reads "no
        // answer from 00:1A:2B:00:00:01 after negotiating, 1 lost".
        calls.push_back("no answer from " + FormatMac(mac) +
                        (last == ConfigureAnswer::Negotiating ? " after negotiating" : "") +
                        Lost(lost));
        err << "why\n";
    }

    std::vector<std::string> calls;

  private:
    // Zero adds nothing, so rows without losses can expect the plain text.
    static std::string Lost(std::uint64_t lost) {
        return lost == 0 ? "" : ", " + std::to_string(lost) + " lost";
    }
};

TEST(CommandsExplain, OnlyAnExchangeWithoutAnswerAndOnlyOnStderr) {
    using Reply = ScriptedDevices::ConfigureReply;
    const std::vector<FieldInput> user = {{ConfigField::UserName, "--user", "admin"}};
    const PasswordReader password = TypedPassword("pw");
    const struct {
        const char* name;
        bool device;                     // one answers the search
        // Chooses the command as well as the reply: a row without a value runs a search. With no
        // device present the reply is never used, since configure stops at its own empty search.
        std::optional<Reply> configure;  // else a search
        // A refusal counts as an answer, so it is not explained; an empty search is, whether the
        // search or the configure command ran it.
        std::vector<std::string> calls;
    } cases[] = {
        {"search, nothing", false, std::nullopt, {"empty search"}},
        {"search, a device", true, std::nullopt, {}},
        {"configure, nothing found", false, Reply::Echo, {"empty search"}},
        {"configure, taken", true, Reply::Echo, {}},
        {"configure, refused", true, Reply::EmptyDigest, {}},
        {"configure, silence", true, Reply::Silence, {"no answer from 00:1A:2B:00:00:01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDevices devices;
        if (c.device) {
            devices.Add(FoundRecord(1), "10.77.1.1");
        }
        RecordingExplanation explanation;
        std::ostringstream out;
        std::ostringstream err;
        const Report report{OutputFormat::Transcript, explanation, out, err};
        if (c.configure) {
            devices.configureReply = *c.configure;
            RunConfigure(devices.socket, devices.Pace(), Mac(1), user, password, report);
        } else {
            RunSearch(devices.socket, devices.Pace(), report);
        }
        EXPECT_EQ(explanation.calls, c.calls);
        const bool explained = !c.calls.empty();
        // Looking at the end of stderr also fixes the order: the explanation follows the command's
        // own error lines.
        EXPECT_EQ(err.str().ends_with("why\n"), explained) << err.str();
        EXPECT_EQ(out.str().find("why"), std::string::npos);
    }
}

// Answers dropped unread are counted for the exchange they were lost in, in
// the explanation and in the JSON alike; losses before it are not.
TEST(CommandsExplain, AnswersLostUnreadAreCountedForTheirExchange) {
    using Reply = ScriptedDevices::ConfigureReply;
    const std::vector<FieldInput> user = {{ConfigField::UserName, "--user", "admin"}};
    const PasswordReader password = TypedPassword("pw");
    const struct {
        const char* name;
        bool searchLost;
        std::optional<Reply> configure;  // else a search
        std::vector<std::string> calls;
        // When configure does not find its device it writes no JSON document, so there is no count
        // to read and the message on stderr is compared instead.
        std::optional<std::uint64_t> lostInJson;  // none: no document, the device missing
    } cases[] = {
        {"search, the answers lost", true, std::nullopt, {"empty search, 2 lost"}, 2},
        {"search, nothing lost", false, std::nullopt, {}, 0},
        {"configure, the search answers lost", true, Reply::Echo, {"empty search, 2 lost"}, {}},
        {"configure, the echo lost",
         false,
         Reply::EchoLost,
         {"no answer from 00:1A:2B:00:00:01, 1 lost"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDevices devices;
        devices.Add(FoundRecord(1), "10.77.1.1");
        devices.Add(FoundRecord(2), "10.77.1.2");
        // Both devices' search answers are lost together, which is where the 2 in the expected
        // calls comes from.
        devices.searchAnswersLost = c.searchLost;
        // These five must not show up in any count. Were the socket's running total reported, the
        // rows would read 7, 5, 7 and 6 instead of 2, 0, 2 and 1.
        devices.socket.Lose(5);  // before the command
        RecordingExplanation explanation;
        std::ostringstream out;
        std::ostringstream err;
        const Report report{OutputFormat::Json, explanation, out, err};
        if (c.configure) {
            devices.configureReply = *c.configure;
            RunConfigure(devices.socket, devices.Pace(), Mac(1), user, password, report);
        } else {
            RunSearch(devices.socket, devices.Pace(), report);
        }
        EXPECT_EQ(explanation.calls, c.calls);
        if (c.lostInJson) {
            EXPECT_EQ(nlohmann::json::parse(out.str())["lost_datagrams"], *c.lostInJson);
        } else {
            // Three parts in a fixed order: the refusal, the hint that the answer may be among the
            // lost datagrams, and last the mark of the explanation.
            EXPECT_EQ(err.str(),
                      "No device with the MAC 00:1A:2B:00:00:01 answered the search.\n"
                      "Its answer may have been among the 2 datagrams that came in and were lost "
                      "unread: search again.\n"
                      "why\n");
        }
    }
}

// As the dialog's upper-case fields show them, and so send them.
TEST_F(CommandsTest, TheDevicesOwnNamesAreSentUpperCased) {
    DeviceRecord lower = FoundRecord(1);
    lower.set_netbios_name("gateway-\xE4");  // ä
    lower.set_domain_name("plant.lan");
    StampChecksum(lower);
    devices.Add(lower, "10.77.1.1");
    EXPECT_EQ(Configure(1, USER), EXIT_OK);
    ASSERT_EQ(devices.ConfigureRequests().size(), 1U);
    // 0xE4 turns into 0xC4, its capital in Windows-1252, so the conversion must reach beyond the
    // ASCII letters.
    EXPECT_EQ(devices.ConfigureRequests()[0].netbios_name(), "GATEWAY-\xC4");
    EXPECT_EQ(devices.ConfigureRequests()[0].domain_name(), "PLANT.LAN");
}

TEST_F(CommandsTest, ARefusalAfterAnEmptyUserNameSaysSoAndNamesTheOption) {
    devices.Add(FoundRecord(1), "10.77.1.1");
    devices.configureReply = ScriptedDevices::ConfigureReply::EmptyDigest;
    const std::string HINT =
        "The device refused the configuration, whose user name was empty: give the device's "
        "user name with --user.\n";
    // Leaving the option out and giving it empty both send an empty user name and bring the same
    // hint. With "admin" the refusal stays in the transcript and the exit status, and stderr is
    // empty.
    const struct {
        std::vector<FieldInput> options;
        std::string err;
    } cases[] = {
        {{}, HINT},
        {{{ConfigField::UserName, "--user", ""}}, HINT},
        {USER, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        err.str("");
        EXPECT_EQ(Configure(1, c.options), EXIT_WRONG_PASSWORD);
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(ExitStatus, ByTheTargetsLastConfigureAnswer) {
    EXPECT_EQ(ConfigureExitStatus(ConfigureAnswer::Configured), EXIT_OK);
    EXPECT_EQ(ConfigureExitStatus(ConfigureAnswer::WrongPassword), EXIT_WRONG_PASSWORD);
    EXPECT_EQ(ConfigureExitStatus(ConfigureAnswer::None), EXIT_NO_RESPONSE);
    // A negotiation step that nothing answered: the device never said it took it.
    EXPECT_EQ(ConfigureExitStatus(ConfigureAnswer::Negotiating), EXIT_NO_RESPONSE);
    // Has a status of its own, unlike Negotiating above, which shares one with None.
    EXPECT_EQ(ConfigureExitStatus(ConfigureAnswer::NegotiationIncomplete),
              EXIT_NEGOTIATION_INCOMPLETE);
}

TEST(ExitStatus, OutputThatStdoutDidNotTakeIsReportedAndTakesThePlaceOfSuccess) {
    std::ostream broken(nullptr);  // every write fails, as on a full disk
    // A stream without a buffer is in the failed state from its construction on, and AfterOutput
    // has to notice that from the stream itself.
    broken << "Search completed, 1 device found.\n";
    std::ostringstream fine;
    const struct {
        ExitStatus status;
        // A reference, because streams cannot be copied and several rows look at the same two.
        std::ostream& out;
        // Independent of the stream's state: a stream in good order still counts as lost output
        // when stdout is closed.
        bool closed;
        ExitStatus after;
        std::string err;
    } cases[] = {
        {EXIT_OK, fine, false, EXIT_OK, ""},
        {EXIT_OK, broken, false, EXIT_OUTPUT_LOST,
         "Writing to stdout failed: the output is incomplete.\n"},
        {EXIT_OK, fine, true, EXIT_OUTPUT_LOST, "stdout is closed: the output is lost.\n"},
        // A failure keeps its own status, which says more.
        {EXIT_WRONG_PASSWORD, broken, false, EXIT_WRONG_PASSWORD,
         "Writing to stdout failed: the output is incomplete.\n"},
        {EXIT_NONE_ANSWERED, fine, true, EXIT_NONE_ANSWERED,
         "stdout is closed: the output is lost.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        std::ostringstream err;
        // The message is written whenever output was lost, but the status changes only from
        // EXIT_OK to EXIT_OUTPUT_LOST.
        EXPECT_EQ(AfterOutput(c.status, c.out, c.closed, err), c.after);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
}  // namespace fernwick::test
