/*
 * Sends and receives UDP datagrams over one IPv4 socket, converting between the host byte order of
 * Endpoint and the network order of the system calls. Bind creates the descriptor that Receive and
 * Send use, so it has to succeed first; the destructor closes it.
 */
#include "devsim/DeviceSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "protocol/Ipv4Text.h"

namespace fernwick::sim {
namespace {

sockaddr_in ToSockaddr(const Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

bool EnableOption(int fd, int option) {
    const int on = 1;
    return setsockopt(fd, SOL_SOCKET, option, &on, sizeof on) == 0;
}

}  // namespace

std::string FormatEndpoint(const Endpoint& endpoint) {
    return FormatIpv4(endpoint.address) + ":" + std::to_string(endpoint.port);
}

DeviceSocket::~DeviceSocket() {
    // A failed socket call leaves -1 here, and there is nothing to close.
    if (m_fd >= 0) {
        close(m_fd);
    }
}

bool DeviceSocket::Bind(std::uint16_t port) {
    m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        return false;
    }
    const sockaddr_in address = ToSockaddr({INADDR_ANY, port});
    // SO_REUSEADDR has to be set before bind to have an effect on it. Without SO_BROADCAST the
    // system refuses to send to 255.255.255.255.
    return EnableOption(m_fd, SO_BROADCAST) && EnableOption(m_fd, SO_REUSEADDR) &&
           bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::optional<Received> DeviceSocket::Receive() {
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t length = recvfrom(m_fd, m_buffer.data(), m_buffer.size(), MSG_DONTWAIT,
                                    reinterpret_cast<sockaddr*>(&from), &fromLength);
    // No value means either that nothing is waiting, as MSG_DONTWAIT returns at once, or that the
    // call failed. A length of 0 is an empty datagram and is passed on.
    if (length < 0) {
        return std::nullopt;
    }
    return Received{{m_buffer.begin(), m_buffer.begin() + length},
                    {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)}};
}

bool DeviceSocket::Send(const Datagram& bytes, const Endpoint& destination,
                        std::optional<std::uint32_t> source) {
    sockaddr_in to = ToSockaddr(destination);
    // iovec has no const form; sendmsg only reads the bytes.
    iovec piece{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &piece;
    message.msg_iovlen = 1;

    // CMSG_SPACE counts the header and padding as well as the data, and CMSG_FIRSTHDR needs the
    // buffer aligned for a cmsghdr. Without a source the buffer stays unused.
    alignas(cmsghdr) std::array<std::uint8_t, CMSG_SPACE(sizeof(in_pktinfo))> control{};
    if (source) {
        // ipi_spec_dst chooses the source address; routing picks the interface.
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_spec_dst.s_addr = htonl(*source);
        std::memcpy(CMSG_DATA(header), &info, sizeof info);
    }
    // An empty datagram is sent with a result of 0, which is a success too.
    return sendmsg(m_fd, &message, 0) >= 0;
}

}  // namespace fernwick::sim
