// The main window over real sockets when the system or a device fails it: an
// endpoint that cannot be created, an answer that comes after its search has
// ended, hostile devices, hundreds of devices. All open sockets, so they run
// only inside the private network namespace of netns-sandbox.sh, through
// ctest.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "desktop/qt/GuiTestSupport.h"
#include "desktop/qt/WindowTestSupport.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/TranscriptEdit.h"
#include "desktop/qt/windows/ConfigDlg.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "desktop/templates/ResourceIds.h"
#include "locator/Locator.h"
#include "net/UdpEndpoint.h"
#include "protocol/MacText.h"
#include "protocol/RecordLayout.h"
#include "support/DevsimProcess.h"
#include "support/Sandbox.h"
#include "support/TempDirectory.h"

namespace fernwick {
namespace {

// A bound that only keeps a broken run from hanging.
constexpr int LATE_ANSWER_BOUND_MS = 20000;

constexpr int RECORD = static_cast<int>(RECORD_SIZE);

constexpr const char* NO_DEVICE =
    "Searching for remote devices, please wait.\r\n\r\nSearch completed, 0 devices found.\r\n";

using test::Completes;

// While it lives, RLIMIT_NOFILE stands at the lowest free descriptor, so that
// every descriptor a new socket could take is above the limit: socket() fails
// with EMFILE, as when all are in use. The old limit comes back after.
class NoFreeDescriptor {
  public:
    NoFreeDescriptor() {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit lowered = m_saved;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptor() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

  private:
    rlimit m_saved{};
};

// A socket on the devices' port: every broadcast sent in the sandbox
// arrives here, as it would at a device.
class DevicePort {
  public:
    DevicePort() : m_socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(DEVICE_PORT);
        m_bound = ::bind(m_socket, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0;
    }
    ~DevicePort() { ::close(m_socket); }
    DevicePort(const DevicePort&) = delete;
    DevicePort& operator=(const DevicePort&) = delete;

    bool Bound() const { return m_bound; }
    bool HeardAnything() const {
        std::uint8_t byte = 0;
        return ::recv(m_socket, &byte, sizeof byte, MSG_DONTWAIT) >= 0;
    }

  private:
    int m_socket;
    bool m_bound = false;
};

// What the window's endpoint did, in order: each send, and each datagram it
// took, with its length and sender.
struct EndpointEvent {
    bool send = false;
    int length = 0;
    std::string address;

    friend bool operator==(const EndpointEvent&, const EndpointEvent&) = default;
    friend std::ostream& operator<<(std::ostream& out, const EndpointEvent& event) {
        return out << (event.send ? "sent " : "took ") << event.length << " bytes "
                   << event.address;
    }
};

class RecordingEndpoint final : public DatagramEndpoint {
  public:
    explicit RecordingEndpoint(UdpEndpoint& socket) : m_socket(socket) {}

    int SetBroadcast() override { return m_socket.SetBroadcast(); }
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override {
        const int length = m_socket.ReceiveFrom(buffer, address, port);
        if (length > 0) {
            events.push_back({false, length, address});
        }
        return length;
    }
    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override {
        const int sent = m_socket.SendTo(datagram, port);
        events.push_back({true, sent, ""});
        return sent;
    }
    int LastError() const override { return m_socket.LastError(); }

    std::vector<EndpointEvent> events;

  private:
    UdpEndpoint& m_socket;
};

// Whether a datagram waits on the local UDP port, as the kernel's table says
// (its rx_queue column, in hexadecimal, for local_address *:port).
bool DatagramWaits(std::uint16_t port) {
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot;
        std::string local;
        std::string remote;
        std::string state;
        std::string queues;
        fields >> slot >> local >> remote >> state >> queues;
        const auto colon = local.find(':');
        if (colon != std::string::npos &&
            std::stoul(local.substr(colon + 1), nullptr, 16) == port) {
            return std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16) != 0;
        }
    }
    return false;
}

// Outside the sandbox SetUp ends the program before any socket opens.
class WindowFaults : public testing::Test {
  protected:
    void SetUp() override { test::RequireSandbox(test::Sandbox::Routed); }
};

TEST_F(WindowFaults, WithoutAnEndpointTheWindowOpensAndSearchesFiftyTicksSendingNothing) {
    const DevicePort devicePort;
    ASSERT_TRUE(devicePort.Bound());
    UdpEndpoint socket;
    // Made once and closed, to show that only the limit makes the second fail.
    // (Under UBSan this also leaves its type check nothing to look up while
    // no descriptor is free: that lookup needs a pipe.)
    ASSERT_TRUE(socket.Create());
    socket.Close();
    {
        const NoFreeDescriptor limit;
        ASSERT_FALSE(socket.Create());
    }
    EXPECT_EQ(socket.LastError(), EMFILE);

    CLocatorDlg window(socket);
    std::vector<int> progress;
    QObject::connect(window.ControlAs<QProgressBar>(IDC_PROGRESS), &QProgressBar::valueChanged,
                     [&](int position) { progress.push_back(position); });
    window.show();
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(Completes(window));

    EXPECT_EQ(window.Exchanges().Transcript(), NO_DEVICE);
    // From the 0 it opens with, one step for each of the 50 ticks.
    std::vector<int> fiftyTicks;
    for (int tick = 1; tick <= Locator::EXCHANGE_TICKS; ++tick) {
        fiftyTicks.push_back(tick * 100 / Locator::EXCHANGE_TICKS);
    }
    EXPECT_EQ(progress, fiftyTicks);
    EXPECT_FALSE(window.ControlAs<QPushButton>(IDC_CONFIGURE)->isEnabled());
    EXPECT_EQ(window.ControlAs<QPushButton>(IDC_SEARCH)->text(), "Search");
    EXPECT_FALSE(devicePort.HeardAnything());
}

// Run by window-late-answer.sh against the devices of devices/late.json: the
// first answers 1 s after each search, the second 8 s after, when the
// search has ended.
TEST_F(WindowFaults, ALateAnswerIsNotListedAndTheNextSearchDiscardsIt) {
    UdpEndpoint socket;
    ASSERT_TRUE(socket.Create());
    RecordingEndpoint endpoint(socket);
    CLocatorDlg window(endpoint);
    window.show();
    ASSERT_TRUE(Completes(window));
    const std::string onTime =
        "Searching for remote devices, please wait.\r\n\r\n"
        "10.77.1.1 ---> Fernwick 198 Modbus gateway\r\n    Location: Hall A\r\n"
        "    MAC: 00:1A:2B:00:03:01\r\n\r\nSearch completed, 1 device found.\r\n";
    EXPECT_EQ(window.Exchanges().Transcript(), onTime);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return DatagramWaits(socket.LocalPort()); }, LATE_ANSWER_BOUND_MS))
        << "the late answer never came: run through ctest, which starts fernwick-devsim";
    window.ControlAs<QPushButton>(IDC_SEARCH)->click();
    ASSERT_TRUE(Completes(window));
    EXPECT_EQ(window.Exchanges().Transcript(), onTime);

    const std::vector<EndpointEvent> expected = {
        {true, RECORD, ""},            // the first search
        {false, RECORD, "10.77.1.1"},  // its answer, on time
        {false, RECORD, "10.77.1.2"},  // the late answer, taken before the next send
        {true, RECORD, ""},            // the second search
        {false, RECORD, "10.77.1.1"},
    };
    EXPECT_EQ(endpoint.events, expected);
}

// fernwick-devsim on one device of the given JSON keys, answering from
// 10.77.1.1 (netns-sandbox.sh --devices 1), and on the hosts beside it, each
// a JSON object after a comma; ready when made.
class OneDevice {
  public:
    explicit OneDevice(const std::string& keys, const std::string& hosts = "")
        : m_directory("fernwick-window-hostile"), m_file(m_directory.path() / "devices.json") {
        std::ofstream(m_file) << R"({"devices": [{"mac": "00:1A:2B:00:06:01", )"
                              << R"("source_address": "10.77.1.1", )" << keys << "}" << hosts
                              << "]}";
        m_simulator = std::make_unique<test::DevsimProcess>(
            m_directory.path(), std::vector<std::string>{"--config", m_file.string()});
    }

    testing::AssertionResult WaitReady() { return m_simulator->WaitReady(); }

  private:
    test::TempDirectory m_directory;
    std::filesystem::path m_file;
    std::unique_ptr<test::DevsimProcess> m_simulator;
};

const std::string DEVICE_BLOCK =
    "10.77.1.1 ---> Fernwick simulated device\r\n    Location: Hall W\r\n"
    "    MAC: 00:1A:2B:00:06:01\r\n\r\n";

// The device answers each search with a configure answer under the search
// request's all-zero MAC too, once as a negotiation step, once as a refusal.
TEST_F(WindowFaults, AZeroMacConfigureAnswerNeitherHoldsNorCutsTheSearchAndStopWorks) {
    OneDevice device(R"("location": "Hall W", )"
                     R"("faults": {"zero_mac_configure": true, "zero_mac_refusal": true})");
    ASSERT_TRUE(device.WaitReady());
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));
    const std::string found = "Searching for remote devices, please wait.\r\n\r\n" + DEVICE_BLOCK +
                              "Search completed, 1 device found.\r\n";
    EXPECT_EQ(window.Exchanges().Transcript(), found);

    window.ControlAs<QPushButton>(IDC_SEARCH)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Exchanges().Found() == 1; }));
    const int countdown = window.Exchanges().Countdown();
    window.ControlAs<QPushButton>(IDC_SEARCH)->click();  // Stop
    ASSERT_TRUE(Completes(window));
    EXPECT_EQ(window.Exchanges().Transcript(), found);
    EXPECT_GT(countdown, 2) << "Stop came too late to show anything";
    EXPECT_EQ(window.ControlAs<QPushButton>(IDC_SEARCH)->text(), "Search");
}

// Configures the one device found, typing the device's password.
void ConfigureTheDevice(CLocatorDlg& window) {
    test::NextModal edit([](QWidget& modal) {
        auto& config = static_cast<CConfigDlg&>(modal);
        config.ControlAs<FieldEdit>(IDC_USERNAME)->setText("admin");
        config.ControlAs<FieldEdit>(IDC_PASSWORD)->setText("admin");
        config.ControlAs<QPushButton>(ID_OK)->click();
    });
    window.ControlAs<QPushButton>(IDC_CONFIGURE)->click();
}

TEST_F(WindowFaults, ANegotiationThatNeverEndsEndsAfterItsStepsAndFreesTheButtons) {
    OneDevice device(R"("location": "Hall W", "faults": {"endless_negotiation": true})");
    ASSERT_TRUE(device.WaitReady());
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));
    ConfigureTheDevice(window);
    ASSERT_TRUE(Completes(window));

    const std::string reply =
        "10.77.1.1 ---> Fernwick simulated device\r\n    Location: Hall W\r\n"
        "    MAC: 00:1A:2B:00:06:01\r\n";
    std::string expected = "Sending new configuration to remote device, please wait.\r\n\r\n";
    for (int step = 0; step < Locator::MAX_NEGOTIATION_STEPS; ++step) {
        expected += reply + "    << OK: Negotiation in progress >>\r\n\r\n";
    }
    expected += reply + "    << ERROR: Negotiation not completed >>\r\n\r\nDone.\r\n";
    EXPECT_EQ(window.Exchanges().Transcript(), expected);
    EXPECT_EQ(window.Exchanges().LastConfigureAnswer(), ConfigureAnswer::NegotiationIncomplete);
    EXPECT_TRUE(window.ControlAs<QPushButton>(IDC_SEARCH)->isEnabled());
    EXPECT_EQ(window.Exchanges().Target().m_strPassword, "");
}

// In the transcript a device's line ends and control characters show as
// escapes, on the line of their field; the dialog shows the texts as they are.
TEST_F(WindowFaults, DeviceTextsShowEscapedInTheTranscriptAndAsTheyAreInTheDialog) {
    OneDevice device(R"("description": "x\r\nSearch completed, 9 devices found.", )"
                     R"("location": "\n<< OK: Device succesfully configured>>")");
    ASSERT_TRUE(device.WaitReady());
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));

    const QStringList shown =
        window.ControlAs<TranscriptEdit>(IDC_OUTPUT)->toPlainText().split(QChar('\n'));
    EXPECT_EQ(shown, (QStringList{
                         "Searching for remote devices, please wait.",
                         "",
                         "10.77.1.1 ---> x\\x0d\\x0aSearch completed, 9 devices found.",
                         "    Location: \\x0a<< OK: Device succesfully configured>>",
                         "    MAC: 00:1A:2B:00:06:01",
                         "",
                         "Search completed, 1 device found.",
                         "",
                     }));

    QString location;
    test::NextModal edit([&](QWidget& modal) {
        location = static_cast<CConfigDlg&>(modal).ControlAs<FieldEdit>(IDC_LOCATION)->text();
    });
    window.ControlAs<QPushButton>(IDC_CONFIGURE)->click();
    EXPECT_EQ(location, "\n<< OK: Device succesfully configured>>");
}

// A host at 10.77.1.2 (netns-sandbox.sh --devices 2) sends 3,000 empty
// datagrams at once ahead of the device's answer to each request, more than
// the system's receive queue holds until the next tick.
TEST_F(WindowFaults, AnAnswerBehindABurstIsListedAndTheConfigurationTaken) {
    OneDevice device(R"("location": "Hall W")",
                     R"(, {"mac": "00:1A:2B:00:06:02", "source_address": "10.77.1.2", )"
                     R"("faults": {"silent": true, "burst": 3000}})");
    ASSERT_TRUE(device.WaitReady());
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));
    EXPECT_EQ(window.Exchanges().Transcript(),
              "Searching for remote devices, please wait.\r\n\r\n" + DEVICE_BLOCK +
                  "Search completed, 1 device found.\r\n");
    ConfigureTheDevice(window);
    ASSERT_TRUE(Completes(window));
    EXPECT_EQ(window.Exchanges().LastConfigureAnswer(), ConfigureAnswer::Configured);
    EXPECT_TRUE(window.Exchanges().Transcript().ends_with(
        "    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n"));
}

// 300 devices answer one search spread over 3 s, about ten a tick.
TEST_F(WindowFaults, ListsThreeHundredPacedDevicesEachOnce) {
    const test::TempDirectory directory("fernwick-window-hundreds");
    test::DevsimProcess simulator(directory.path(),
                                  {"--devices", "300", "--fault", "spread_ms=3000"});
    ASSERT_TRUE(simulator.WaitReady());
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));

    EXPECT_TRUE(
        window.Exchanges().Transcript().ends_with("Search completed, 300 devices found.\r\n"));
    std::set<std::string> macs;
    for (const DeviceEntry& entry : window.Exchanges().Devices()) {
        macs.insert(FormatMac(entry.m_record.mac()));
    }
    EXPECT_EQ(window.Exchanges().Devices().size(), 300U);
    EXPECT_EQ(macs.size(), 300U);
    EXPECT_TRUE(window.ControlAs<QPushButton>(IDC_CONFIGURE)->isEnabled());
}

}  // namespace
}  // namespace fernwick
