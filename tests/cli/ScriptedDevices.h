#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "cli/commands/Commands.h"
#include "protocol/Checksum.h"
#include "support/RecordBuilders.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick::test {

// A device's search answer with every field the command line shows or edits.
inline DeviceRecord FoundRecord(std::uint8_t macLast, std::string_view location = "Hall A") {
    DeviceRecord record = Device(macLast, location);
    record.set_ip_address(0x0A4D0101);   // 10.77.1.1
    record.set_subnet_mask(0xFFFF0000);  // 255.255.0.0
    record.set_gateway(0x0A4D0001);      // 10.77.0.1
    record.set_dns(0x08080808);          // 8.8.8.8
    record.set_flags(0x8005);            // DHCP, and bits the tool never edits
    record.set_netbios_name("GATEWAY-A");
    record.set_domain_name("plant.lan");
    record.set_user_name("admin");
    StampChecksum(record);
    return record;
}

// The 138-byte announcement of an older device.
inline std::vector<std::uint8_t> Announcement(std::uint8_t macLast, std::string_view location) {
    std::vector<std::uint8_t> bytes(ANNOUNCEMENT_SIZE, 0);
    const MacAddress mac = Mac(macLast);
    std::memcpy(&bytes[ann::mac.offset], mac.data(), mac.size());
    std::memcpy(&bytes[ann::location.offset], location.data(), location.size());
    std::memcpy(&bytes[ann::description.offset], "Fernwick 100 serial server", 26);
    return bytes;
}

// Devices behind a scripted endpoint. At every tick they answer what the
// command sent since the last one: a search with their answers, a
// configuration request, from the device with its MAC, as told.
class ScriptedDevices {
  public:
    // NewNonceOnce: the first request gets a new nonce, as a negotiation
    // step, and every later one an echo. EchoLost: the echo is dropped
    // unread, as by a receive queue that a flood has filled, and counted as
    // lost.
    enum class ConfigureReply { Echo, EmptyDigest, Silence, NewNonceOnce, EchoLost };

    void Add(std::vector<std::uint8_t> answer, std::string address) {
        m_answers.push_back({std::move(answer), std::move(address)});
    }
    void Add(const DeviceRecord& record, std::string address) {
        Add({record.bytes().begin(), record.bytes().end()}, std::move(address));
    }

    // Another host, which answers every configuration request from `address`
    // as `reply` says, before the devices do; NewNonceOnce: a nonce of its
    // own every time.
    void AddImpostor(std::string address, ConfigureReply reply) {
        m_impostors.push_back({std::move(address), reply});
    }

    TickPace Pace() {
        return [this] { AnswerNewRequests(); };
    }

    // The configuration requests sent, in order.
    std::vector<DeviceRecord> ConfigureRequests() const {
        std::vector<DeviceRecord> requests;
        for (const auto& sent : socket.Sent()) {
            const DeviceRecord request = AsRecord(sent.bytes);
            if (request.opcode() == OP_CONFIGURE) {
                requests.push_back(request);
            }
        }
        return requests;
    }

    ScriptedEndpoint socket;
    ConfigureReply configureReply = ConfigureReply::Echo;
    // Every search answer is dropped unread, as EchoLost drops the echo.
    bool searchAnswersLost = false;

  private:
    struct Answer {
        std::vector<std::uint8_t> bytes;
        std::string address;
    };

    static DeviceRecord AsRecord(const std::vector<std::uint8_t>& bytes) {
        return DeviceRecord(std::span<const std::uint8_t, RECORD_SIZE>(bytes.data(), RECORD_SIZE));
    }

    void AnswerNewRequests() {
        for (; m_handled < socket.Sent().size(); ++m_handled) {
            const DeviceRecord request = AsRecord(socket.Sent()[m_handled].bytes);
            if (request.opcode() == OP_SEARCH) {
                for (const Answer& answer : m_answers) {
                    Deliver(answer.bytes, answer.address, searchAnswersLost);
                }
            } else {
                AnswerConfiguration(request);
            }
        }
    }

    static DeviceRecord Reply(const DeviceRecord& request, ConfigureReply kind, bool newNonce,
                              std::string_view nonce) {
        DeviceRecord reply = request;
        reply.set_tag(DEVICE_TAG);
        if (kind == ConfigureReply::EmptyDigest) {
            reply.bytes()[rec::digest.offset] = 0;
        } else if (newNonce) {
            reply.set_nonce(nonce);
        }
        StampChecksum(reply);
        return reply;
    }

    void AnswerConfiguration(const DeviceRecord& request) {
        for (const auto& [address, kind] : m_impostors) {
            const bool newNonce = kind == ConfigureReply::NewNonceOnce;
            socket.QueueBytes(Reply(request, kind, newNonce, "chosen-nonce").bytes(), address);
        }
        for (const Answer& answer : m_answers) {
            if (answer.bytes.size() != RECORD_SIZE ||
                AsRecord(answer.bytes).mac() != request.mac() ||
                configureReply == ConfigureReply::Silence) {
                continue;
            }
            const bool newNonce = configureReply == ConfigureReply::NewNonceOnce && !m_negotiated;
            m_negotiated = m_negotiated || newNonce;
            const DeviceRecord reply = Reply(request, configureReply, newNonce, "fresh-nonce");
            Deliver({reply.bytes().begin(), reply.bytes().end()}, answer.address,
                    configureReply == ConfigureReply::EchoLost);
        }
    }

    void Deliver(std::vector<std::uint8_t> bytes, std::string address, bool lost) {
        if (lost) {
            socket.Lose(1);
        } else {
            socket.Queue(std::move(bytes), std::move(address));
        }
    }

    std::vector<Answer> m_answers;
    std::vector<std::pair<std::string, ConfigureReply>> m_impostors;
    std::size_t m_handled = 0;
    bool m_negotiated = false;
};

}  // namespace fernwick::test
