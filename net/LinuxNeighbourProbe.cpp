#include "net/LinuxNeighbourProbe.h"

#include <arpa/inet.h>
#include <linux/neighbour.h>
#include <linux/rtnetlink.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "net/ErrorText.h"
#include "net/LinuxNetlink.h"
#include "net/NeighbourState.h"

namespace fernwick {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t DISCARD_PORT = 9;

struct Resolution {
    std::span<const LinkQuestion> questions;
    std::vector<LinkAnswer>& answers;
    std::vector<bool> decided;

    bool Done() const {
        return std::all_of(decided.begin(), decided.end(), [](bool d) { return d; });
    }

    void Decide(std::size_t i, LinkAnswer answer) {
        answers[i] = std::move(answer);
        decided[i] = true;
    }

    void FailUndecided(const std::string& why) {
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (!decided[i]) {
                Decide(i, {LinkAnswer::Kind::Failed, {}, why});
            }
        }
    }

    // An entry of the table, from a dump or a change the kernel announces.
    void Take(const NetlinkMessage& message) {
        if (message.type != RTM_NEWNEIGH || message.payload.size() < sizeof(ndmsg)) {
            return;
        }
        ndmsg entry{};
        std::memcpy(&entry, message.payload.data(), sizeof entry);
        const auto destination = FindAttribute(message.payload, sizeof entry, NDA_DST);
        if (entry.ndm_family != AF_INET || !destination || destination->size() != 4) {
            return;
        }
        std::uint32_t address = 0;
        std::memcpy(&address, destination->data(), 4);
        address = ntohl(address);
        const auto hardware = FindAttribute(message.payload, sizeof entry, NDA_LLADDR);
        MacAddress holder{};
        const bool hasHardware = hardware && hardware->size() == holder.size();
        if (hasHardware) {
            std::copy(hardware->begin(), hardware->end(), holder.begin());
        }
        const NeighbourVerdict verdict = JudgeNeighbour(entry.ndm_state, hasHardware);
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (decided[i] || questions[i].address != address ||
                questions[i].interfaceIndex != entry.ndm_ifindex) {
                continue;
            }
            if (verdict == NeighbourVerdict::Held) {
                Decide(i, {LinkAnswer::Kind::Held, holder, ""});
            } else if (verdict == NeighbourVerdict::Free) {
                Decide(i, {LinkAnswer::Kind::Free, {}, ""});
            }
        }
    }
};

bool RequestDump(RouteNetlink& netlink) {
    ndmsg all{};
    all.ndm_family = AF_INET;
    return netlink
        .Request(RTM_GETNEIGH, NLM_F_DUMP,
                 {reinterpret_cast<const std::uint8_t*>(&all), sizeof all})
        .has_value();
}

// Sends what makes the kernel resolve each address; one it could not send
// to is decided as failed.
void StartResolution(Resolution& resolution) {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        resolution.FailUndecided("address resolution could not be started: " + ErrorText(errno));
        return;
    }
    for (std::size_t i = 0; i < resolution.questions.size(); ++i) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(DISCARD_PORT);
        to.sin_addr.s_addr = htonl(resolution.questions[i].address);
        if (::sendto(socket, nullptr, 0, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) <
            0) {
            resolution.Decide(i, {LinkAnswer::Kind::Failed,
                                  {},
                                  "address resolution could not be started: " + ErrorText(errno)});
        }
    }
    ::close(socket);
}

}  // namespace

void AskByNeighbourTable(std::span<const LinkQuestion> questions,
                         std::vector<LinkAnswer>& answers) {
    Resolution resolution{questions, answers, std::vector<bool>(questions.size(), false)};
    // Watching before the first datagram goes, so that no answer is missed.
    RouteNetlink netlink(RTMGRP_NEIGH);
    if (!netlink.IsOpen()) {
        resolution.FailUndecided("the neighbour table could not be read: " +
                                 ErrorText(netlink.Error()));
        return;
    }
    const Clock::time_point deadline = Clock::now() + ANSWER_WAIT;
    StartResolution(resolution);
    // The table as it is now holds the answers already known.
    bool dumpWanted = true;
    while (!resolution.Done()) {
        if (dumpWanted && RequestDump(netlink)) {
            dumpWanted = false;
        }
        if (!netlink.ReadPending([&](const NetlinkMessage& m) { resolution.Take(m); })) {
            if (netlink.Error() != ENOBUFS) {
                resolution.FailUndecided("the neighbour table could not be read: " +
                                         ErrorText(netlink.Error()));
                return;
            }
            dumpWanted = true;  // changes were lost: read the table again
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd readable{netlink.Descriptor(), POLLIN, 0};
        if (resolution.Done() || left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) == 0) {
            break;
        }
    }
}

}  // namespace fernwick
