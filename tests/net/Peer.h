#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fernwick::test {

#ifdef _WIN32
using PeerSocket = std::uintptr_t;  // a Winsock SOCKET
#else
using PeerSocket = int;
#endif

// The far side of the endpoint, as a device sees it: a plain UDP socket bound
// to `port` on any address, allowed to broadcast, that tells the destination
// address of what it receives. Failures throw std::system_error. On
// PosixPeer.cpp or WinsockPeer.cpp, as the endpoint it talks to.
class Peer {
  public:
    struct Datagram {
        std::vector<std::uint8_t> bytes;
        std::string sender;
        std::uint16_t senderPort = 0;
        std::string destination;  // the address in the IP header
    };

    explicit Peer(std::uint16_t port);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    std::uint16_t Port() const;
    void SendTo(const std::string& address, std::uint16_t port,
                std::span<const std::uint8_t> datagram);
    // The next datagram; nothing if none comes within a few seconds, so that a
    // lost datagram fails the test instead of hanging it.
    std::optional<Datagram> Receive();
    bool Pending() const;

  private:
    PeerSocket m_socket;
};

}  // namespace fernwick::test
