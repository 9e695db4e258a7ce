#include "net/UdpEndpoint.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace fernwick {
namespace {

sockaddr_in Ipv4Address(in_addr_t address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address);
    result.sin_port = htons(port);
    return result;
}

bool MakeNonBlocking(int socket) {
    const int flags = ::fcntl(socket, F_GETFL);
    return flags >= 0 && ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

UdpEndpoint::~UdpEndpoint() {
    Close();
}

bool UdpEndpoint::Create() {
    Close();
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        Failed();
        return false;
    }
    // Port 0: the system chooses the port that the devices answer to.
    const sockaddr_in any = Ipv4Address(INADDR_ANY, 0);
    if (!MakeNonBlocking(socket) ||
        ::bind(socket, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        Failed();  // before close(), which may change errno
        ::close(socket);
        return false;
    }
    // Linux caps the request at net.core.rmem_max (212992 bytes unless an
    // administrator raised it) and doubles what it grants for its own
    // bookkeeping: 1 MiB then holds some 1,600 records, the stock limit 332.
    // A refusal leaves the default, which works with less room.
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &RECEIVE_BUFFER_BYTES, sizeof RECEIVE_BUFFER_BYTES);
    m_socket = socket;
    return true;
}

void UdpEndpoint::Close() {
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

int UdpEndpoint::SetBroadcast() {
    const int enable = 1;  // the option takes a 4-byte integer
    if (::setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable) != 0) {
        return Failed();
    }
    return 0;
}

int UdpEndpoint::ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                             std::uint16_t& port) {
    sockaddr_in sender{};
    iovec data{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    const ssize_t length = ::recvmsg(m_socket, &message, MSG_DONTWAIT);
    if (length < 0) {
        return Failed();
    }
    // recvmsg() hands over the head of a longer datagram and drops the rest:
    // none of it may pass for a whole datagram.
    if ((message.msg_flags & MSG_TRUNC) != 0) {
        m_lastError = EMSGSIZE;
        return ENDPOINT_ERROR;
    }
    char text[INET_ADDRSTRLEN];
    ::inet_ntop(AF_INET, &sender.sin_addr, text, sizeof text);
    address = text;
    port = ntohs(sender.sin_port);
    return static_cast<int>(length);
}

int UdpEndpoint::SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) {
    const sockaddr_in destination = Ipv4Address(INADDR_BROADCAST, port);
    const ssize_t sent =
        ::sendto(m_socket, datagram.data(), datagram.size(), 0,
                 reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    return sent < 0 ? Failed() : static_cast<int>(sent);
}

std::vector<SocketHandle> UdpEndpoint::Sockets() const {
    if (m_socket < 0) {
        return {};
    }
    return {static_cast<SocketHandle>(m_socket)};
}

// SO_MEMINFO gives the socket's drop count at any time. SO_RXQ_OVFL would
// give it only beside a datagram read, and so miss the drops of the last
// datagrams of a burst, an answer among them, that nothing follows.
std::uint64_t UdpEndpoint::LostDatagrams() const {
    std::uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t length = sizeof memory;
    if (::getsockopt(m_socket, SOL_SOCKET, SO_MEMINFO, memory, &length) != 0 ||
        length < (SK_MEMINFO_DROPS + 1) * sizeof memory[0]) {
        return 0;
    }
    return memory[SK_MEMINFO_DROPS];
}

std::uint16_t UdpEndpoint::LocalPort() const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return ntohs(local.sin_port);
}

int UdpEndpoint::ReceiveBufferBytes() const {
    int bytes = 0;
    socklen_t length = sizeof bytes;
    if (::getsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &bytes, &length) != 0) {
        return 0;
    }
    return bytes;
}

int UdpEndpoint::Failed() {
    m_lastError = errno;
    return ENDPOINT_ERROR;
}

}  // namespace fernwick
