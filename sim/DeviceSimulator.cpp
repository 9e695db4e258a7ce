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
        log << "request with opcode " << unsigned{request.opcode()} << " from " << sender << "\n";
    }
}

}  // namespace

DeviceSimulator::DeviceSimulator(std::vector<DeviceSettings> devices, Faults globalFaults,
                                 NonceSource& nonces, std::ostream& log)
    : m_globalFaults(globalFaults), m_log(&log) {
    m_devices.reserve(devices.size());
    for (auto& settings : devices) {
        m_devices.emplace_back(std::move(settings), nonces);
    }
}

HandledRequest DeviceSimulator::Handle(std::span<const std::uint8_t> datagram,
                                       std::string_view sender) {
    if (!IsToolRequest(datagram)) {
        *m_log << LOG_PREFIX << "ignored " << datagram.size() << " bytes from " << sender << "\n";
        return {};
    }
    const DeviceRecord request(datagram.first<RECORD_SIZE>());
    LogRequest(*m_log, request, sender);

    struct Answered {
        const SimulatedDevice* device;
        DeviceAnswer answer;
    };
    std::vector<Answered> answers;
    for (auto& device : m_devices) {
        if (auto answer = device.Answer(request)) {
            answers.push_back({&device, std::move(*answer)});
        }
    }

    HandledRequest handled;
    AddBursts(handled.replies);
    for (std::size_t position = 0; position < answers.size(); ++position) {
        const auto& [device, answer] = answers[position];
        const DeviceSettings& settings = device->settings();
        const Faults faults = Combine(m_globalFaults, settings.faults);
        const auto datagrams = ApplyFaults(faults, ForgeAnswer(faults, request, answer.bytes));
        const auto delay = std::chrono::milliseconds(faults.delay_ms) +
                           Spread(faults.spread_ms, position, answers.size());
        *m_log << LOG_PREFIX << "  " << FormatMac(settings.mac) << ": " << answer.note << ", "
               << datagrams.size() << " datagram(s)\n";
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
        const DeviceSettings& settings = device.settings();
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
        settings.push_back(device.settings());
    }
    return settings;
}

}  // namespace fernwick::sim
