#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "net/DatagramEndpoint.h"
#include "net/NetworkInterfaces.h"

namespace fernwick {

// The endpoint on Windows Sockets, which must have been started
// (StartSockets) first: one IPv4 UDP socket, non-blocking, bound to any local
// address and a port the system chooses. Every Winsock error is reported as
// its errno value (ErrnoFromWinsock). Holds at most one socket; without one
// (before Create, after a failed Create, after Close) every operation fails
// at once with EBADF, as the POSIX endpoint does.
class WinsockEndpoint final : public DatagramEndpoint {
  public:
    WinsockEndpoint() = default;
    ~WinsockEndpoint() override;
    WinsockEndpoint(const WinsockEndpoint&) = delete;
    WinsockEndpoint& operator=(const WinsockEndpoint&) = delete;

    // Winsock keeps no count of the datagrams its full receive queue drops,
    // so a loss there goes unreported: the endpoint asks for four times the
    // room, which holds a burst of some 10,000 empty datagrams until a front
    // end reads them.
    static constexpr int WINSOCK_RECEIVE_BUFFER_BYTES = 4 * RECEIVE_BUFFER_BYTES;

    // Opens, makes non-blocking and binds the socket (closing one already
    // held), and asks for WINSOCK_RECEIVE_BUFFER_BYTES of receive buffer; a
    // smaller buffer granted is no failure. On failure no socket is left and
    // LastError() is the error of the failed step.
    bool Create();
    // The same, bound to the first IPv4 address of `on` in place of any
    // address: Winsock has no way to tie a socket to a device, but a socket
    // bound to an interface's address sends by that interface and reads
    // what arrives for that address.
    bool Create(const NetworkInterface& on);
    void Close();

    int SetBroadcast() override;
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override;
    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
    int LastError() const override { return m_lastError; }
    // Winsock keeps no count of the datagrams a full queue dropped, so the
    // endpoint's LostDatagrams() stays 0.
    std::vector<SocketHandle> Sockets() const override;

    // The port the system chose for the socket; 0 without a socket.
    std::uint16_t LocalPort() const;
    // The receive buffer the system granted, in bytes; 0 without a socket.
    int ReceiveBufferBytes() const;

  private:
    // Keeps WSAGetLastError(), as an errno value, as the last error;
    // ENDPOINT_ERROR for returning.
    int Failed();
    bool CreateBoundTo(std::uint32_t address);
    int NoSocket();
    bool HasSocket() const;

    // A SOCKET (UINT_PTR), kept without <winsock2.h> in this header.
    std::uintptr_t m_socket = ~std::uintptr_t{0};
    int m_lastError = 0;
};

}  // namespace fernwick
