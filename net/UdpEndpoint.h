#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "net/DatagramEndpoint.h"
#include "net/NetworkInterfaces.h"

namespace fernwick {

// The endpoint on POSIX sockets: one IPv4 UDP socket, non-blocking, bound to
// any local address and a port the system chooses. Holds at most one socket;
// without one (before Create, after a failed Create, after Close) every
// operation fails at once with EBADF.
class UdpEndpoint final : public DatagramEndpoint {
  public:
    UdpEndpoint() = default;
    ~UdpEndpoint() override;
    UdpEndpoint(const UdpEndpoint&) = delete;
    UdpEndpoint& operator=(const UdpEndpoint&) = delete;

    // Opens, makes non-blocking and binds the socket (closing one already
    // held), and asks for a receive queue of 1 MiB. On failure no socket is
    // left and LastError() is the error of the failed step.
    bool Create();
    // The same, and then the socket sends and reads by the interface `on`
    // alone, whatever the routing would choose.
    bool Create(const NetworkInterface& on);
    void Close();

    int SetBroadcast() override;
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override;
    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
    int LastError() const override { return m_lastError; }
    std::vector<SocketHandle> Sockets() const override;
    // The system's count of the datagrams that its full receive queue
    // dropped, as it stands now; 0 without a socket.
    std::uint64_t LostDatagrams() const override;

    // The port the system chose for the socket; 0 without a socket.
    std::uint16_t LocalPort() const;
    // The receive queue's size in bytes as the system reports it (Linux
    // reports twice what it grants to datagrams); 0 without a socket.
    int ReceiveBufferBytes() const;

  private:
    // Keeps errno as the last error; ENDPOINT_ERROR for returning.
    int Failed();

    int m_socket = -1;
    int m_lastError = 0;
};

}  // namespace fernwick
