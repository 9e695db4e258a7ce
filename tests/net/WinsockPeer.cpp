/*
 * Plays the device's side of a UDP exchange over Winsock, which must have been started before a
 * peer is made. Receiving waits in select() and then reads through WSARecvMsg, whose control data
 * holds the destination address. Failed calls become std::system_error with the Winsock code.
 */
#include <winsock2.h>
#include <mswsock.h>
#include <ws2tcpip.h>

#include <cstring>
#include <stdexcept>
#include <system_error>

#include "Peer.h"

namespace fernwick::test {
namespace {

constexpr long ARRIVAL_GUARD_MS = 5000;
constexpr std::size_t LARGEST_DATAGRAM = 65535;

// Winsock reports through WSAGetLastError() and not errno; the system category matches these codes
// on Windows.
[[noreturn]] void Throw(const char* what) {
    throw std::system_error(::WSAGetLastError(), std::system_category(), what);
}

void Check(int result, const char* what) {
    if (result == SOCKET_ERROR) {
        Throw(what);
    }
}

std::string Text(in_addr address) {
    char text[INET_ADDRSTRLEN];
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// Winsock ignores the first argument of select(). The timeout is split into seconds and
// microseconds: 5000 ms gives 5 and 0, and 0 ms polls without waiting.
bool Readable(SOCKET socket, long timeoutMs) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const int ready = ::select(0, &readable, nullptr, nullptr, &timeout);
    Check(ready, "select");
    return ready > 0;
}

// WSARecvMsg, the one call that gives the IP_PKTINFO destination, is an
// extension reached through its pointer.
LPFN_WSARECVMSG RecvMsgOf(SOCKET socket) {
    GUID id = WSAID_WSARECVMSG;
    LPFN_WSARECVMSG function = nullptr;
    DWORD bytes = 0;
    Check(::WSAIoctl(socket, SIO_GET_EXTENSION_FUNCTION_POINTER, &id, sizeof id, &function,
                     sizeof function, &bytes, nullptr, nullptr),
          "WSAIoctl(WSARecvMsg)");
    return function;
}

}  // namespace

Peer::Peer(std::uint16_t port) : m_socket(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)) {
    // SOCKET is unsigned, so failure is told by INVALID_SOCKET instead of by Check(), which takes
    // an int.
    if (m_socket == INVALID_SOCKET) {
        Throw("socket");
    }
    const DWORD enable = 1;
    const auto* option = reinterpret_cast<const char*>(&enable);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = ::htonl(INADDR_ANY);
    any.sin_port = ::htons(port);
    if (::setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, option, sizeof enable) != 0 ||
        ::setsockopt(m_socket, IPPROTO_IP, IP_PKTINFO, option, sizeof enable) != 0 ||
        ::bind(m_socket, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        // The error is saved around closesocket(), which may replace it, because Throw() reads it
        // again.
        const int error = ::WSAGetLastError();
        ::closesocket(m_socket);
        ::WSASetLastError(error);
        Throw("peer set-up");
    }
}

Peer::~Peer() {
    ::closesocket(m_socket);
}

// With port 0 the system picks the port at bind(), so the number has to come from the socket.
std::uint16_t Peer::Port() const {
    sockaddr_in local{};
    int length = sizeof local;
    Check(::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length), "getsockname");
    return ::ntohs(local.sin_port);
}

void Peer::SendTo(const std::string& address, std::uint16_t port,
                  std::span<const std::uint8_t> datagram) {
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = ::htons(port);
    // Malformed text makes inet_pton() return 0 without a Winsock error, hence a different
    // exception type.
    if (::inet_pton(AF_INET, address.c_str(), &destination.sin_addr) != 1) {
        throw std::invalid_argument("not an IPv4 address: " + address);
    }
    Check(::sendto(m_socket, reinterpret_cast<const char*>(datagram.data()),
                   static_cast<int>(datagram.size()), 0,
                   reinterpret_cast<const sockaddr*>(&destination), sizeof destination),
          "sendto");
}

std::optional<Peer::Datagram> Peer::Receive() {
    if (!Readable(m_socket, ARRIVAL_GUARD_MS)) {
        return std::nullopt;
    }
    Datagram datagram;
    // Room for the largest UDP datagram, so that an oversize record arrives whole; the vector
    // shrinks to the real length after the read.
    datagram.bytes.resize(LARGEST_DATAGRAM);
    sockaddr_in sender{};
    // WSABUF takes the length first and the pointer second, the reverse of iovec.
    WSABUF data{static_cast<ULONG>(datagram.bytes.size()),
                reinterpret_cast<char*>(datagram.bytes.data())};
    alignas(WSACMSGHDR) char control[WSA_CMSG_SPACE(sizeof(IN_PKTINFO))];
    WSAMSG message{};
    message.name = reinterpret_cast<sockaddr*>(&sender);
    message.namelen = sizeof sender;
    message.lpBuffers = &data;
    message.dwBufferCount = 1;
    message.Control = WSABUF{sizeof control, control};
    DWORD length = 0;
    // Without an overlapped structure or completion routine the call finishes before it returns,
    // so length is valid on the next line.
    Check(RecvMsgOf(m_socket)(m_socket, &message, &length, nullptr, nullptr), "WSARecvMsg");
    datagram.bytes.resize(length);
    datagram.sender = Text(sender.sin_addr);
    datagram.senderPort = ::ntohs(sender.sin_port);
    for (WSACMSGHDR* header = WSA_CMSG_FIRSTHDR(&message); header != nullptr;
         header = WSA_CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
            IN_PKTINFO info{};
            // Copied out so that the structure is read from properly aligned storage.
            std::memcpy(&info, WSA_CMSG_DATA(header), sizeof info);
            datagram.destination = Text(info.ipi_addr);
        }
    }
    return datagram;
}

bool Peer::Pending() const {
    return Readable(m_socket, 0);
}

}  // namespace fernwick::test
