#pragma once

#include <cerrno>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fernwick {

// A socket of the platform, as a front end waits for it to become readable:
// a POSIX descriptor or a Winsock SOCKET.
using SocketHandle = std::uintptr_t;

// What the exchanges need of a socket: the operations of a plain non-blocking
// UDP socket, with the socket library's conventions (-1 is an error, and
// LastError() tells which). A test scripts datagrams and records sends
// through it; UdpEndpoint (POSIX) and WinsockEndpoint are the real ones.
//
// LastError() is an errno value on every platform. An endpoint on a sockets
// library with codes of its own (Winsock's WSAE...) maps them once, in the
// endpoint, so the exchanges and their tests know one set of codes.
class DatagramEndpoint {
  public:
    static constexpr int ENDPOINT_ERROR = -1;
    // The receive queue an endpoint asks the system for: room for the answers
    // of a large segment should they all come before a tick reads them. The
    // system may grant less.
    static constexpr int RECEIVE_BUFFER_BYTES = 1 << 20;

    virtual ~DatagramEndpoint() = default;

    // Permits sends to a broadcast address (SO_BROADCAST = 1); 0 or
    // ENDPOINT_ERROR.
    virtual int SetBroadcast() = 0;

    // Takes the oldest pending datagram without waiting. Returns its length
    // (0 for an empty datagram) and sets `address` (dotted decimal) and `port`;
    // ENDPOINT_ERROR when nothing is pending (EAGAIN), on failure, or for a
    // datagram longer than `buffer`, which is consumed and dropped whole
    // (EMSGSIZE); then `address` and `port` are left as they were.
    virtual int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                            std::uint16_t& port) = 0;

    // Sends one datagram to 255.255.255.255 at `port`; returns the bytes sent
    // or ENDPOINT_ERROR.
    virtual int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) = 0;

    // The error of the last failed operation, an errno value.
    virtual int LastError() const = 0;

    // The sockets the endpoint reads, for a front end that reads as soon as
    // one is readable; none for an endpoint without a socket. An endpoint
    // that wraps another passes on the other's.
    virtual std::vector<SocketHandle> Sockets() const { return {}; }

    // Datagrams that arrived for the endpoint but were dropped unread since it
    // was created, because a receive queue was full: as far as the system
    // counts them (Linux does, Winsock does not), and those an endpoint's own
    // queue had no room for. An endpoint that wraps another adds the other's.
    virtual std::uint64_t LostDatagrams() const { return 0; }
};

// A send or receive that would have had to wait: nothing is pending, or the
// system's send buffer is full.
inline bool IsWouldBlock(int error) {
    return error == EWOULDBLOCK || error == EAGAIN;
}

}  // namespace fernwick
