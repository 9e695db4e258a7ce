#include "net/WinsockEndpoint.h"

#include <winsock2.h>

#include <cerrno>
#include <climits>

#include "net/WinsockErrors.h"

namespace fernwick {
namespace {

// The header stores the handle as std::uintptr_t with all bits set for none; the build stops here
// if SOCKET or INVALID_SOCKET does not match that.
static_assert(sizeof(SOCKET) == sizeof(std::uintptr_t) && INVALID_SOCKET == ~std::uintptr_t{0});

sockaddr_in Ipv4Address(u_long address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = ::htonl(address);
    result.sin_port = ::htons(port);
    return result;
}

}  // namespace

WinsockEndpoint::~WinsockEndpoint() {
    Close();
}

bool WinsockEndpoint::Create() {
    return CreateBoundTo(INADDR_ANY);
}

bool WinsockEndpoint::Create(const NetworkInterface& on) {
    if (on.addresses.empty()) {
        Close();
        m_lastError = EADDRNOTAVAIL;
        return false;
    }
    return CreateBoundTo(on.addresses.front());
}

bool WinsockEndpoint::CreateBoundTo(std::uint32_t address) {
    Close();
    const SOCKET socket = ::socket(AF_INET, SOCK_DGRAM, 0);  // the default protocol
    if (socket == INVALID_SOCKET) {
        Failed();
        return false;
    }
    u_long nonBlocking = 1;
    // FIONBIO is an unsigned constant, the command parameter a long.
    const long command = static_cast<long>(FIONBIO);
    // Port 0: the system chooses the port that the devices answer to.
    const sockaddr_in local = Ipv4Address(address, 0);
    if (::ioctlsocket(socket, command, &nonBlocking) != 0 ||
        ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        Failed();  // before closesocket(), which may change the error
        ::closesocket(socket);
        return false;
    }
    // Best effort: with less, a flood of replies loses some, as it would anyway.
    const int receiveBuffer = WINSOCK_RECEIVE_BUFFER_BYTES;
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receiveBuffer),
                 sizeof receiveBuffer);
    m_socket = socket;
    return true;
}

void WinsockEndpoint::Close() {
    if (HasSocket()) {
        ::closesocket(m_socket);
        // Without this reset, a second Close or the destructor would close the same handle value
        // again.
        m_socket = INVALID_SOCKET;
    }
}

int WinsockEndpoint::SetBroadcast() {
    if (!HasSocket()) {
        return NoSocket();
    }
    const BOOL enable = TRUE;  // the option takes a 4-byte value
    if (::setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&enable),
                     sizeof enable) != 0) {
        return Failed();
    }
    return 0;
}

int WinsockEndpoint::ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                                 std::uint16_t& port) {
    if (!HasSocket()) {
        return NoSocket();
    }
    sockaddr_in sender{};
    int senderLength = sizeof sender;
    // recvfrom() takes an int, so a larger buffer is offered only up to INT_MAX.
    const int capacity = buffer.size() > INT_MAX ? INT_MAX : static_cast<int>(buffer.size());
    // A datagram longer than the buffer is consumed whole and fails with
    // WSAEMSGSIZE: no part of it passes for a datagram.
    const int length = ::recvfrom(m_socket, reinterpret_cast<char*>(buffer.data()), capacity, 0,
                                  reinterpret_cast<sockaddr*>(&sender), &senderLength);
    // A length of 0 is an empty datagram and goes on below; an error returns before `address` and
    // `port` are touched.
    if (length == SOCKET_ERROR) {
        return Failed();
    }
    // inet_ntoa() returns storage that Winsock reuses, so the text is copied at once.
    address = ::inet_ntoa(sender.sin_addr);
    port = ::ntohs(sender.sin_port);
    return length;
}

int WinsockEndpoint::SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) {
    if (!HasSocket()) {
        return NoSocket();
    }
    // Refused, not clamped as in ReceiveFrom: a shortened length would send a different datagram.
    if (datagram.size() > INT_MAX) {
        m_lastError = EMSGSIZE;
        return ENDPOINT_ERROR;
    }
    const sockaddr_in destination = Ipv4Address(INADDR_BROADCAST, port);
    const int sent = ::sendto(m_socket, reinterpret_cast<const char*>(datagram.data()),
                              static_cast<int>(datagram.size()), 0,
                              reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    return sent == SOCKET_ERROR ? Failed() : sent;
}

std::vector<SocketHandle> WinsockEndpoint::Sockets() const {
    if (!HasSocket()) {
        return {};
    }
    return {m_socket};
}

std::uint16_t WinsockEndpoint::LocalPort() const {
    sockaddr_in local{};
    int length = sizeof local;
    if (!HasSocket() ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return ::ntohs(local.sin_port);
}

int WinsockEndpoint::ReceiveBufferBytes() const {
    int bytes = 0;
    int length = sizeof bytes;
    if (!HasSocket() || ::getsockopt(m_socket, SOL_SOCKET, SO_RCVBUF,
                                     reinterpret_cast<char*>(&bytes), &length) != 0) {
        return 0;
    }
    return bytes;
}

int WinsockEndpoint::Failed() {
    // The code has to be fetched before another Winsock call can replace it.
    m_lastError = ErrnoFromWinsock(::WSAGetLastError());
    return ENDPOINT_ERROR;
}

// Sets EBADF without asking Winsock, which would report an invalid handle as WSAENOTSOCK.
int WinsockEndpoint::NoSocket() {
    m_lastError = EBADF;
    return ENDPOINT_ERROR;
}

bool WinsockEndpoint::HasSocket() const {
    return m_socket != INVALID_SOCKET;
}

}  // namespace fernwick
