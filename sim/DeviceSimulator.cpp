#include "sim/DeviceSimulator.h"

#include "protocol/MacText.h"
#include "sim/LogText.h"
#include "sim/ToolRequest.h"

namespace fernwick::sim {
namespace {

// Never the digest: with the nonce and the user name beside it, it would let
// a reader of the log guess the password offline.
void LogRequest(std::ostream& log, const DeviceRecord& request, std::string_view sender) {
    log << LOG_PREFIX;
    if (request.opcode() == OP_SEARCH) {
        log << "search from " << sender << " (host " << LogText(request.host_name()) << ")\n";
    } else if (request.opcode() == OP_CONFIGURE) {
        log << "configure " << FormatMac(request.mac()) << " from " << sender << ", user "
            << LogText(request.user_name()) << ", nonce " << LogText(request.nonce()) << "\n";
    } else {
        // The conversion makes the stream print a number, where an 8-bit value would come out as a
        // character.
        log << "request with opcode " << unsigned{request.opcode()} << " from " << sender << "\n";
    }
}

}  // namespace

DeviceSimulator::DeviceSimulator(Simulation simulation, NonceSource& nonces, std::ostream& log)
    : m_globalFaults(simulation.faults), m_seed(simulation.seed), m_log(&log) {
    m_devices.reserve(simulation.devices.size());
    for (auto& settings : simulation.devices) {
        m_devices.push_back({SimulatedDevice(std::move(settings), nonces)});
    }
}

HandledRequest DeviceSimulator::Handle(std::span<const std::uint8_t> datagram,
                                       std::string_view sender, Clock::time_point now) {
    if (!IsToolRequest(datagram)) {
        *m_log << LOG_PREFIX << "ignored " << datagram.size() << " bytes from " << sender << "\n";
        return {};
    }
    const DeviceRecord request(datagram.first<RECORD_SIZE>());
    LogRequest(*m_log, request, sender);

    struct Answered {
        Device* device;
        DeviceAnswer answer;
    };
    std::vector<Answered> answers;
    for (auto& device : m_devices) {
        if (now < device.restartEnds) {
            *m_log << LOG_PREFIX << "  " << FormatMac(device.model.settings().mac)
                   << ": restarting, hears nothing\n";
        } else if (auto answer = device.model.Answer(request)) {
            answers.push_back({&device, std::move(*answer)});
        }
    }

    HandledRequest handled;
    AddBursts(handled.replies);
    for (std::size_t position = 0; position < answers.size(); ++position) {
        const auto& [device, answer] = answers[position];
        const DeviceSettings& settings = device->model.settings();
        const Faults faults = Combine(m_globalFaults, settings.faults);
        if (answer.configured) {
            device->restartEnds = now + std::chrono::milliseconds(faults.restart_ms);
        }
        const bool lost = request.opcode() == OP_SEARCH
                              ? LosesSearchAnswer(faults.search_loss_percent, m_seed, settings.mac,
                                                  device->searchesHeard++)
                              : answer.configured && faults.lost_echo;
        const auto datagrams =
            lost ? std::vector<Datagram>{}
                 : ApplyFaults(faults, ForgeAnswer(faults, request, answer.bytes));
        const auto delay = std::chrono::milliseconds(faults.delay_ms) +
                           Spread(faults.spread_ms, position, answers.size());
        *m_log << LOG_PREFIX << "  " << FormatMac(settings.mac) << ": " << answer.note
               << (lost ? ", lost" : "") << ", " << datagrams.size() << " datagram(s)\n";
        for (const auto& bytes : datagrams) {
            handled.replies.push_back({bytes, settings.route, settings.source_address, delay});
        }
        handled.configured = handled.configured || answer.configured;
    }
    return handled;
}

// Ahead of every answer, each of them whole and at once.
void DeviceSimulator::AddBursts(std::vector<Reply>& replies) const {
    for (const auto& device : m_devices) {
        const DeviceSettings& settings = device.model.settings();
        const unsigned burst = Combine(m_globalFaults, settings.faults).burst;
        if (burst == 0) {
            continue;
        }
        *m_log << LOG_PREFIX << "  " << FormatMac(settings.mac) << ": a burst of " << burst
               << " empty datagram(s)\n";
        const Reply empty{{}, settings.route, settings.source_address, {}, false};
        replies.insert(replies.end(), burst, empty);
    }
}

std::vector<DeviceSettings> DeviceSimulator::Settings() const {
    std::vector<DeviceSettings> settings;
    settings.reserve(m_devices.size());
    for (const auto& device : m_devices) {
        settings.push_back(device.model.settings());
    }
    return settings;
}

}  // namespace fernwick::sim
