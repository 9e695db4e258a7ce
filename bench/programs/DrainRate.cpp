// How many empty datagrams a second a socket keeps up with when it is read as
// soon as it is readable, as the command line and the windows read it:
//
//   fernwick-drain-rate COUNT SENDERS PACE_US...
//
// For each pace (microseconds between two sends, 0 for none), SENDERS threads
// send COUNT empty datagrams between them by broadcast to the port of an endpoint that
// this thread waits on (WaitUntilReadable) and drains into a ReceiveQueue
// until nothing more comes. One line per pace: the rate sent, the datagrams
// read, and the system's count of those its full queue dropped where it
// keeps one (Linux; 0 on Windows). Only inside the private network namespace of
// tests/support/netns-sandbox.sh, where the broadcasts loop back to it; on
// Windows under Wine in its sandbox (tests/support/wine-sandbox.sh).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "net/PlatformEndpoint.h"
#include "net/ReceiveQueue.h"
#include "net/SocketReadiness.h"
#include "net/SocketsStartup.h"
#include "protocol/RecordLayout.h"
#include "support/Sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;
using fernwick::DatagramEndpoint;

// The endpoint it wraps, counting the datagrams read from it.
class CountingEndpoint final : public DatagramEndpoint {
  public:
    explicit CountingEndpoint(DatagramEndpoint& inner) : m_inner(inner) {}

    int SetBroadcast() override { return m_inner.SetBroadcast(); }
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override {
        const int length = m_inner.ReceiveFrom(buffer, address, port);
        if (length >= 0) {
            ++read;
        }
        return length;
    }
    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override {
        return m_inner.SendTo(datagram, port);
    }
    int LastError() const override { return m_inner.LastError(); }
    std::vector<fernwick::SocketHandle> Sockets() const override { return m_inner.Sockets(); }
    std::uint64_t LostDatagrams() const override { return m_inner.LostDatagrams(); }

    std::uint64_t read = 0;

  private:
    DatagramEndpoint& m_inner;
};

// Sends `count` empty datagrams to `port`, one each `pace`; the time it took.
Clock::duration Send(unsigned count, std::chrono::microseconds pace, std::uint16_t port) {
    fernwick::PlatformEndpoint sender;
    if (!sender.Create() || sender.SetBroadcast() != 0) {
        std::fprintf(stderr, "fernwick-drain-rate: no sending socket\n");
        std::exit(1);
    }
    const auto start = Clock::now();
    for (unsigned i = 0; i < count; ++i) {
        if (pace.count() != 0) {
            std::this_thread::sleep_until(start + pace * i);
        }
        while (sender.SendTo({}, port) == DatagramEndpoint::ENDPOINT_ERROR &&
               fernwick::IsWouldBlock(sender.LastError())) {
        }
    }
    return Clock::now() - start;
}

void Measure(unsigned count, unsigned senders, std::chrono::microseconds pace) {
    fernwick::PlatformEndpoint socket;
    if (!socket.Create()) {
        std::fprintf(stderr, "fernwick-drain-rate: no receiving socket\n");
        std::exit(1);
    }
    CountingEndpoint counted(socket);
    fernwick::ReceiveQueue queue(counted, fernwick::RECORD_SIZE);
    const auto sockets = queue.Sockets();
    std::atomic<unsigned> sending = senders;
    std::vector<Clock::duration> took(senders);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < senders; ++i) {
        threads.emplace_back([&, i] {
            took[i] = Send(count / senders, pace, socket.LocalPort());
            --sending;
        });
    }
    // Until the sender has finished and nothing has come for a while.
    constexpr std::chrono::milliseconds QUIET{200};
    while (sending != 0 || fernwick::WaitUntilReadable(sockets, QUIET)) {
        if (fernwick::WaitUntilReadable(sockets, std::chrono::milliseconds(10))) {
            queue.Drain();
        }
    }
    queue.Drain();
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double seconds =
        std::chrono::duration<double>(*std::max_element(took.begin(), took.end())).count();
    count = count / senders * senders;
    std::printf("pace %5lld us  sent %9.0f/s  read %7llu of %u  the system dropped %llu\n",
                static_cast<long long>(pace.count()), count / seconds,
                static_cast<unsigned long long>(counted.read), count,
                static_cast<unsigned long long>(socket.LostDatagrams()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: fernwick-drain-rate COUNT SENDERS PACE_US...\n");
        return 2;
    }
    fernwick::test::RequireSandbox(fernwick::test::Sandbox::Routed);
    if (!fernwick::StartSockets()) {
        std::fprintf(stderr, "fernwick-drain-rate: the sockets layer did not start\n");
        return 1;
    }
    const auto count = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    const auto senders = std::max(1U, static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    for (int i = 3; i < argc; ++i) {
        Measure(count, senders, std::chrono::microseconds(std::strtol(argv[i], nullptr, 10)));
    }
    return 0;
}
