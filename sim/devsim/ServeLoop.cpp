/*
 * Runs the simulated devices behind one socket, with a poll loop that wakes for a request, a stop
 * signal or the moment the next reply is due. A received request goes to the simulator, whose
 * replies enter a queue with a send time, a destination and perhaps a source address; the loop
 * then sends what the queue releases. Setup has an order: the stop signals are blocked first, and
 * the source addresses are looked up and the state file written before readiness is announced. The
 * state file is written again after a request that configured a device, and at the stop.
 */
#include "devsim/ServeLoop.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <set>

#include "devsim/DeviceSocket.h"
#include "devsim/LocalAddresses.h"
#include "devsim/OutputFiles.h"
#include "devsim/ReplyQueue.h"
#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/RecordLayout.h"
#include "sim/DeviceFile.h"

namespace fernwick::sim {
namespace {

constexpr std::uint32_t LIMITED_BROADCAST = 0xFFFFFFFF;

void Log(const std::string& message) {
    std::cerr << LOG_PREFIX << message << "\n";
}

int Fail(const std::string& message) {
    Log(message);
    return 1;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// The stop signals, delivered as readable data instead of interrupting.
// SIGHUP among them: a closed terminal still gets the state file written.
class StopSignals {
  public:
    // The signals must be blocked for signalfd to receive them: an unblocked one would still take
    // its default action and end the process. If either call fails, m_fd stays -1, which Run
    // checks through fd().
    StopSignals() {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGHUP);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        if (sigprocmask(SIG_BLOCK, &signals, nullptr) == 0) {
            m_fd = signalfd(-1, &signals, SFD_CLOEXEC);
        }
    }
    ~StopSignals() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    // The object owns its descriptor, so a copy would close it a second time.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int fd() const { return m_fd; }

  private:
    int m_fd = -1;
};

class Server {
  public:
    Server(DeviceSimulator& simulator, const DevsimOptions& options)
        : m_simulator(simulator),
          m_options(options),
          m_queue(std::chrono::microseconds(options.paceMicroseconds)) {}

    int Run() {
        StopSignals stop;
        if (stop.fd() < 0) {
            return Fail("cannot take SIGTERM, SIGINT and SIGHUP: " + ErrnoText());
        }
        if (!m_socket.Bind(DEVICE_PORT)) {
            return Fail("cannot bind 0.0.0.0:" + std::to_string(DEVICE_PORT) + ": " + ErrnoText());
        }
        if (!m_options.captureFile.empty() && !m_capture.Open(m_options.captureFile)) {
            return Fail("cannot open " + m_options.captureFile);
        }
        FindSourceAddresses();
        // Writing the state here makes an unwritable path fail at the start instead of at the
        // first configuration.
        if (!SaveState()) {
            return 1;
        }
        const std::string ready =
            std::string(LOG_PREFIX) + "bound to 0.0.0.0:" + std::to_string(DEVICE_PORT) + "\n";
        // Without the flush, a process that reads stdout through a pipe might not see the line
        // while the loop runs.
        std::cout << ready << std::flush;
        if (!m_options.readyFile.empty() && !WriteFileAtomically(m_options.readyFile, ready)) {
            return Fail("cannot write " + m_options.readyFile);
        }

        while (true) {
            // Built anew on each turn, so revents starts at zero: after EINTR neither branch below
            // runs, and the turn just sends what is due.
            std::array<pollfd, 2> watched{{{m_socket.fd(), POLLIN, 0}, {stop.fd(), POLLIN, 0}}};
            timespec timeout{};
            if (ppoll(watched.data(), watched.size(), Timeout(timeout), nullptr) < 0 &&
                errno != EINTR) {
                return Fail("poll failed: " + ErrnoText());
            }
            // The stop is looked at before the socket, so requests not yet read and replies still
            // queued are dropped.
            if ((watched[1].revents & POLLIN) != 0) {
                break;
            }
            if ((watched[0].revents & POLLIN) != 0) {
                ReceivePending();
            }
            SendReady();
        }
        Log("stopping");
        return SaveState() ? 0 : 1;
    }

  private:
    // A device answers from its source address only when the host has it.
    void FindSourceAddresses() {
        const auto local = LocalAddresses();
        for (const auto& device : m_simulator.Settings()) {
            if (!device.source_address) {
                continue;
            }
            if (local.contains(*device.source_address)) {
                m_sources.insert(*device.source_address);
            } else {
                Log(FormatMac(device.mac) + ": " + FormatIpv4(*device.source_address) +
                    " is no address of this host; its answers leave from the default address");
            }
        }
    }

    // Until the next send is due; no limit when nothing waits.
    const timespec* Timeout(timespec& timeout) const {
        const auto next = m_queue.NextSendTime();
        if (!next) {
            return nullptr;
        }
        // A send time already past gives zero, so ppoll returns at once. A wait of 1.25 s becomes
        // tv_sec 1 and tv_nsec 250,000,000; taking off the whole seconds keeps tv_nsec below a
        // billion, as ppoll requires.
        const auto wait = std::max(Clock::duration::zero(), *next - Clock::now());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
        timeout.tv_sec = seconds.count();
        timeout.tv_nsec = std::chrono::nanoseconds(wait - seconds).count();
        return &timeout;
    }

    void ReceivePending() {
        while (auto received = m_socket.Receive()) {
            m_capture.Record(received->bytes);
            // One instant serves all replies to this request, so their delays count from the same
            // start.
            const auto now = Clock::now();
            HandledRequest handled =
                m_simulator.Handle(received->bytes, FormatEndpoint(received->sender), now);
            for (auto& reply : handled.replies) {
                Push(now, std::move(reply), received->sender);
            }
            if (handled.configured) {
                SaveState();
            }
        }
        // The loop ends when Receive gives nothing, and errno then tells an emptied socket from a
        // real failure, which is logged without ending the server.
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            Log("receive failed: " + ErrnoText());
        }
    }

    void Push(Clock::time_point now, Reply reply, const Endpoint& sender) {
        const Endpoint destination = reply.route == ReplyRoute::BROADCAST
                                         ? Endpoint{LIMITED_BROADCAST, sender.port}
                                         : sender;
        // An address missing from m_sources becomes nullopt, so the reply leaves from the default
        // address.
        const auto source =
            reply.source && m_sources.contains(*reply.source) ? reply.source : std::nullopt;
        m_queue.Push(now + reply.delay, {std::move(reply.bytes), destination, source, reply.paced});
    }

    void SendReady() {
        // The clock is read again for each reply, so one that falls due during this loop still
        // goes out in it. A reply whose send fails is logged and not queued again.
        while (auto outgoing = m_queue.PopReady(Clock::now())) {
            if (!m_socket.Send(outgoing->bytes, outgoing->destination, outgoing->source)) {
                Log("send to " + FormatEndpoint(outgoing->destination) + " failed: " + ErrnoText());
            }
        }
    }

    bool SaveState() {
        // With no state file named, nothing is written and the result is success.
        if (m_options.stateFile.empty() ||
            WriteFileAtomically(m_options.stateFile, DeviceStateJson(m_simulator.Settings()))) {
            return true;
        }
        Log("cannot write " + m_options.stateFile);
        return false;
    }

    // Simulator and options are held by reference and must outlive the Server.
    DeviceSimulator& m_simulator;
    const DevsimOptions& m_options;
    DeviceSocket m_socket;
    CaptureFile m_capture;
    ReplyQueue m_queue;
    std::set<std::uint32_t> m_sources;
};

}  // namespace

int Serve(DeviceSimulator& simulator, const DevsimOptions& options) {
    return Server(simulator, options).Run();
}

}  // namespace fernwick::sim
