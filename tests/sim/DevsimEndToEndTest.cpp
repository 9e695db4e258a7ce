// Runs fernwick-devsim on real sockets. It sends broadcasts, so it runs only
// inside the private network namespace of netns-sandbox.sh and ends at once
// anywhere else.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/HostName.h"
#include "protocol/Classify.h"
#include "protocol/ConfigureRequest.h"
#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/SearchRequest.h"
#include "sim/DeviceFile.h"
#include "support/DevsimProcess.h"
#include "support/RecordBuilders.h"
#include "support/Sandbox.h"
#include "support/TempDirectory.h"

namespace fernwick::sim {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A bound that only keeps a broken run from hanging; a healthy one takes far less.
constexpr auto ANSWER_BOUND = 5s;

std::string Hex(const DeviceRecord& record) {
    return test::Hex(record.bytes().data(), RECORD_SIZE);
}

// The example devices, every datagram they receive captured in capture.hex.
std::vector<std::string> ExampleArguments(const test::TempDirectory& directory) {
    // The capture goes into the test's own directory, where the first test reads it back by the
    // name capture.hex once the simulator has stopped.
    return {"--config", FERNWICK_SIM_EXAMPLE, "--capture",
            (directory.path() / "capture.hex").string()};
}

// One received datagram: its bytes cut to the length that arrived, and the sender's IPv4 address
// as dotted text without the port.
struct Answer {
    std::vector<std::uint8_t> bytes;
    std::string sender;
};

// The tool's side: a plain UDP socket on a port the system chooses.
class ToolSocket {
  public:
    // A constructor can't return a failure, so the result is kept in m_ready and a test has to
    // check ready() before it sends. The && chain stops at the first failure, so a descriptor of
    // -1 never reaches setsockopt or bind.
    ToolSocket() {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        // Zero-initialised, this is the wildcard address with port 0, which makes bind pick a free
        // port.
        sockaddr_in any{};
        any.sin_family = AF_INET;
        m_ready = m_fd >= 0 && setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 &&
                  bind(m_fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0;
    }
    ~ToolSocket() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    // The destructor closes the descriptor, so a copy would close the same one twice.
    ToolSocket(const ToolSocket&) = delete;
    ToolSocket& operator=(const ToolSocket&) = delete;

    bool ready() const { return m_ready; }

    // Sends the record to DEVICE_PORT on the limited broadcast address, and returns true only if
    // the whole record went out as one datagram.
    bool Broadcast(const DeviceRecord& record) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
        to.sin_port = htons(DEVICE_PORT);
        return sendto(m_fd, record.bytes().data(), record.bytes().size(), 0,
                      reinterpret_cast<const sockaddr*>(&to),
                      sizeof to) == static_cast<ssize_t>(RECORD_SIZE);
    }

    // Waits for one datagram and returns it. Nothing comes back if the bound passes, or if poll or
    // recvfrom fails, so a caller can't tell silence from an error.
    std::optional<Answer> Receive() {
        pollfd watched{m_fd, POLLIN, 0};
        const int bound = static_cast<int>(std::chrono::milliseconds(ANSWER_BOUND).count());
        if (poll(&watched, 1, bound) != 1) {
            return std::nullopt;
        }
        // A datagram longer than this buffer would be cut to 2048 bytes without an error, so the
        // buffer has to stay larger than any answer a test expects.
        std::vector<std::uint8_t> buffer(2048);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t received = recvfrom(m_fd, buffer.data(), buffer.size(), 0,
                                          reinterpret_cast<sockaddr*>(&from), &length);
        if (received < 0) {
            return std::nullopt;
        }
        // Classification depends on the length, so the unused rest of the buffer must go. A
        // datagram without payload gives an empty vector here, not a failure.
        buffer.resize(static_cast<std::size_t>(received));
        // The socket address is in network byte order, while FormatIpv4 takes the value in host
        // order: 0x0A4D0101 is 10.77.1.1.
        return Answer{buffer, FormatIpv4(ntohl(from.sin_addr.s_addr))};
    }

  private:
    int m_fd = -1;
    bool m_ready = false;
};

// Both the record and the announcement carry the MAC in bytes 1..6.
MacAddress MacOf(const std::vector<std::uint8_t>& datagram) {
    // Reads up to index 6 without a length check, so call it only on a datagram of at least seven
    // bytes. The test classifies each answer first.
    MacAddress mac{};
    std::copy_n(datagram.begin() + 1, mac.size(), mac.begin());
    return mac;
}

// "10.77.1.1 record" / "10.77.1.3 announcement": who answered, and how.
std::string Seen(const std::string& sender, DatagramKind kind) {
    // Any kind but the announcement reads as a record, so the caller must have ruled out the other
    // kinds before.
    return sender + (kind == DG_LEGACY_ANNOUNCEMENT ? " announcement" : " record");
}

class DevsimEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::RequireSandbox(test::Sandbox::Routed);
        std::ifstream example(FERNWICK_SIM_EXAMPLE);
        // The simulator gets this same file through --config, so the list serves as the
        // expectation for who answers and with which password.
        devices = ReadDeviceFile(example).devices;
    }

    std::vector<DeviceSettings> devices;
};

// Follows one session of the tool from start to end: search, collect an answer from every example
// device, configure the first, then stop the simulator and check the two files it leaves. Each
// stage needs the one before, which is why most checks on the way are ASSERTs.
TEST_F(DevsimEndToEndTest, DevicesAnswerFromTheirOwnAddressesAndTakeAConfiguration) {
    const test::TempDirectory directory("devsim-e2e");
    // Declared after the directory, so the process object is destroyed first and its working
    // directory still exists until then.
    test::DevsimProcess simulator(directory.path(), ExampleArguments(directory));
    ASSERT_TRUE(simulator.WaitReady());
    ToolSocket tool;
    ASSERT_TRUE(tool.ready());
    DeviceRecord search;
    MakeSearchRequest(search, QueryHostName);

    ASSERT_TRUE(tool.Broadcast(search));
    std::map<std::string, std::string> answers;  // by MAC text
    std::map<MacAddress, Answer> records;
    // Counts distinct MACs, not datagrams: a second answer from the same device overwrites its
    // entry and the loop goes on. If a device stays silent, Receive gives up after the bound and
    // the message tells how many had answered.
    while (answers.size() < devices.size()) {
        auto answer = tool.Receive();
        ASSERT_TRUE(answer) << answers.size() << " answers only";
        const DatagramKind kind = ClassifyDatagram(answer->bytes);
        // Has to come before MacOf, which relies on one of these two layouts.
        ASSERT_TRUE(kind == DG_SEARCH_ANSWER || kind == DG_LEGACY_ANNOUNCEMENT);
        answers[FormatMac(MacOf(answer->bytes))] = Seen(answer->sender, kind);
        // The whole answer is kept as well, because the configuration below starts from the record
        // the device sent.
        records[MacOf(answer->bytes)] = *answer;
    }

    std::map<std::string, std::string> expected;
    for (const auto& device : devices) {
        // The source address is dereferenced unchecked, so every device in the example file must
        // have one.
        expected[FormatMac(device.mac)] =
            Seen(FormatIpv4(*device.source_address),
                 device.kind == DeviceKind::LEGACY ? DG_LEGACY_ANNOUNCEMENT : DG_SEARCH_ANSWER);
    }
    // Comparing whole maps also catches a MAC that isn't in the example file and an answer that
    // left from another device's address.
    EXPECT_EQ(answers, expected);

    // Configure the first device as the tool does.
    const auto& chosen = records.at(devices[0].mac).bytes;
    // The span takes exactly RECORD_SIZE bytes, so the first device in the example file must be
    // one that answers with a record, not a shorter announcement.
    DeviceEntry target{
        records.at(devices[0].mac).sender, devices[0].password,
        DeviceRecord(std::span<const std::uint8_t, RECORD_SIZE>(chosen.data(), RECORD_SIZE))};
    target.m_record.set_location("Hall E2E");
    target.m_record.set_user_name(devices[0].user_name);
    // Comes after all edits, so that it completes the record with its final fields.
    CompleteConfigureRequest(target);
    // The request is broadcast like the search and so isn't addressed to one device; the MAC in
    // the record selects the one that answers.
    ASSERT_TRUE(tool.Broadcast(target.m_record));
    const auto echo = tool.Receive();
    ASSERT_TRUE(echo);
    ASSERT_EQ(ClassifyDatagram(echo->bytes), DG_CONFIGURE_ANSWER);
    EXPECT_TRUE(IsEcho(
        DeviceRecord(std::span<const std::uint8_t, RECORD_SIZE>(echo->bytes.data(), RECORD_SIZE)),
        target.m_record));

    // Stopping comes before the files are read, so that both are complete.
    EXPECT_EQ(simulator.Stop(), 0);
    // The capture holds one line per datagram in order of arrival. The search appears once,
    // although several devices answered it.
    EXPECT_EQ(simulator.ReadFile("capture.hex"), Hex(search) + "\n" + Hex(target.m_record) + "\n");
    std::ifstream state(simulator.Path("state.json"));
    // The state file has the format of the device file and keeps its order, so the configured
    // device is again the first.
    EXPECT_EQ(ReadDeviceFile(state).devices.at(0).location, "Hall E2E");
}

TEST_F(DevsimEndToEndTest, EveryStopSignalEndsItCleanlyWithTheStateWritten) {
    const test::TempDirectory directory("devsim-e2e");
    // All three rounds share one directory, and each starts a new simulator from the unchanged
    // example file.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        test::DevsimProcess simulator(directory.path(), ExampleArguments(directory));
        ASSERT_TRUE(simulator.WaitReady());
        fs::remove(simulator.Path("state.json"));  // written at start; the stop writes it again

        EXPECT_EQ(simulator.Stop(signal), 0);
        std::ifstream state(simulator.Path("state.json"));
        // Checked first, so that a file that was never written is reported as such and not as a
        // wrong device count.
        ASSERT_TRUE(state) << "no state file";
        EXPECT_EQ(ReadDeviceFile(state).devices.size(), devices.size());
    }
}

}  // namespace
}  // namespace fernwick::sim
