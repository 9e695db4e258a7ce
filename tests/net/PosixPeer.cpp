/*
 * Plays the device's side of a UDP exchange over POSIX sockets. Construction yields a bound socket
 * or an exception, so the other methods take a valid descriptor for granted. Receiving first waits
 * in poll(), then takes one datagram with recvmsg(), the call that also delivers the destination
 * address as ancillary data.
 */
#include "Peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace fernwick::test {
namespace {

constexpr int ARRIVAL_GUARD_MS = 5000;
constexpr std::size_t LARGEST_DATAGRAM = 65535;

// Reads errno as it stands, so nothing that may change it can run between the failed call and this
// one.
[[noreturn]] void Throw(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void Check(int result, const char* what) {
    if (result < 0) {
        Throw(what);
    }
}

std::string Text(in_addr address) {
    char text[INET_ADDRSTRLEN];
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// Zero from poll() means the time ran out and gives false; a timeout of 0 asks without waiting.
bool Readable(int socket, int timeoutMs) {
    pollfd entry{socket, POLLIN, 0};
    const int ready = ::poll(&entry, 1, timeoutMs);
    Check(ready, "poll");
    return ready > 0;
}

}  // namespace

Peer::Peer(std::uint16_t port) : m_socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
    Check(m_socket, "socket");
    const int enable = 1;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = htons(port);
    if (::setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable) != 0 ||
        ::setsockopt(m_socket, IPPROTO_IP, IP_PKTINFO, &enable, sizeof enable) != 0 ||
        ::bind(m_socket, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        // close() may change errno, hence the first error is kept and put back for Throw().
        const int error = errno;
        ::close(m_socket);
        errno = error;
        Throw("peer set-up");
    }
}

Peer::~Peer() {
    ::close(m_socket);
}

// Asks the socket itself, since a peer made with port 0 gets its port from the system at bind().
std::uint16_t Peer::Port() const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    Check(::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length), "getsockname");
    return ntohs(local.sin_port);
}

void Peer::SendTo(const std::string& address, std::uint16_t port,
                  std::span<const std::uint8_t> datagram) {
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &destination.sin_addr) != 1) {
        throw std::invalid_argument("not an IPv4 address: " + address);
    }
    const ssize_t sent =
        ::sendto(m_socket, datagram.data(), datagram.size(), 0,
                 reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    if (sent < 0) {
        Throw("sendto");
    }
}

std::optional<Peer::Datagram> Peer::Receive() {
    if (!Readable(m_socket, ARRIVAL_GUARD_MS)) {
        return std::nullopt;
    }
    Datagram datagram;
    // recvmsg() fills memory that exists already: full size first, cut to the received length
    // afterwards. An empty datagram ends as zero bytes, not as nullopt.
    datagram.bytes.resize(LARGEST_DATAGRAM);
    sockaddr_in sender{};
    iovec data{datagram.bytes.data(), datagram.bytes.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // Linux may report a socket readable and then drop the datagram for a bad checksum; with
    // MSG_DONTWAIT that throws EAGAIN instead of blocking.
    const ssize_t length = ::recvmsg(m_socket, &message, MSG_DONTWAIT);
    if (length < 0) {
        Throw("recvmsg");
    }
    datagram.bytes.resize(static_cast<std::size_t>(length));
    datagram.sender = Text(sender.sin_addr);
    datagram.senderPort = ntohs(sender.sin_port);
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            in_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(header), sizeof info);
            datagram.destination = Text(info.ipi_addr);
        }
    }
    return datagram;
}

bool Peer::Pending() const {
    return Readable(m_socket, 0);
}

}  // namespace fernwick::test
