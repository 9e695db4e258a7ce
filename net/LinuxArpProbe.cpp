#include "net/LinuxArpProbe.h"

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "net/ArpFrame.h"
#include "net/DatagramEndpoint.h"
#include "net/ErrorText.h"

namespace fernwick {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int PROBES = 3;

bool IsHeld(const LinkAnswer& answer) {
    return answer.kind == LinkAnswer::Kind::Held;
}

}  // namespace

LinuxArpProbe::LinuxArpProbe() {
    m_socket = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_ARP));
    if (m_socket >= 0) {
        // Room for every answer of a large batch while the probes go out.
        const int bytes = DatagramEndpoint::RECEIVE_BUFFER_BYTES;
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    }
}

LinuxArpProbe::~LinuxArpProbe() {
    if (m_socket >= 0) {
        ::close(m_socket);
    }
}

void LinuxArpProbe::Ask(std::span<const LinkQuestion> questions, std::vector<LinkAnswer>& answers) {
    // A probe that never left is no sign that the address is free.
    std::vector<int> sendErrors(questions.size(), -1);  // -1: not tried yet, 0: sent once
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + ANSWER_WAIT;
    for (int probe = 0; probe < PROBES; ++probe) {
        Send(questions, answers, sendErrors);
        const Clock::time_point until =
            probe + 1 < PROBES ? start + ANSWER_WAIT * (probe + 1) / PROBES : deadline;
        while (!std::all_of(answers.begin(), answers.end(), IsHeld)) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd readable{m_socket, POLLIN, 0};
            if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) == 0) {
                break;
            }
            Receive(questions, answers);
        }
    }
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (!IsHeld(answers[i]) && sendErrors[i] > 0) {
            answers[i] = {LinkAnswer::Kind::Failed,
                          {},
                          "the ARP probe could not be sent: " + ErrorText(sendErrors[i])};
        }
    }
}

void LinuxArpProbe::Send(std::span<const LinkQuestion> questions, std::vector<LinkAnswer>& answers,
                         std::vector<int>& sendErrors) {
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (IsHeld(answers[i])) {
            continue;
        }
        const LinkQuestion& question = questions[i];
        const auto packet = MakeArpProbe(question.interfaceMac, question.address);
        sockaddr_ll to{};
        to.sll_family = AF_PACKET;
        to.sll_protocol = htons(ETH_P_ARP);
        to.sll_ifindex = question.interfaceIndex;
        to.sll_halen = 6;
        std::fill_n(to.sll_addr, 6, 0xFF);
        const bool sent = ::sendto(m_socket, packet.data(), packet.size(), 0,
                                   reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0;
        if (sent) {
            sendErrors[i] = 0;
        } else if (sendErrors[i] != 0) {
            sendErrors[i] = errno;
        }
    }
}

void LinuxArpProbe::Receive(std::span<const LinkQuestion> questions,
                            std::vector<LinkAnswer>& answers) {
    std::uint8_t packet[256];
    for (;;) {
        sockaddr_ll from{};
        socklen_t length = sizeof from;
        const ssize_t read = ::recvfrom(m_socket, packet, sizeof packet, 0,
                                        reinterpret_cast<sockaddr*>(&from), &length);
        if (read < 0) {
            return;  // nothing more pending (or a read that failed: the wait goes on)
        }
        if (from.sll_pkttype == PACKET_OUTGOING) {
            continue;  // this PC's own
        }
        const auto claim = ReadArpClaim({packet, static_cast<std::size_t>(read)});
        if (!claim) {
            continue;
        }
        // Only a claim heard on the link that was asked: the same address
        // may be another host's on another link.
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (questions[i].address == claim->address &&
                questions[i].interfaceIndex == from.sll_ifindex && !IsHeld(answers[i]) &&
                claim->holder != questions[i].interfaceMac) {
                answers[i] = {LinkAnswer::Kind::Held, claim->holder, ""};
            }
        }
    }
}

}  // namespace fernwick
