#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/DatagramEndpoint.h"
#include "net/EndpointGroup.h"
#include "net/InterfaceChoice.h"
#include "net/NetworkInterfaces.h"
#include "net/PlatformEndpoint.h"

namespace fernwick {

// The sockets of one choice of interfaces seen as one endpoint: one socket
// where the routing leads, or one tied to each interface chosen, as a group.
// Open replaces them while the endpoint stays, so that what holds it (a
// receive queue, the exchanges) sends by the new choice from then on; a front
// end opens anew only between exchanges, and then waits on the new Sockets().
// Before the first Open every operation fails with EBADF.
class InterfaceEndpoint final : public DatagramEndpoint {
  public:
    // What each socket is used through: the socket itself, or an endpoint
    // around it (the command line notes what became of each send).
    using Wrap = std::function<std::unique_ptr<DatagramEndpoint>(DatagramEndpoint& socket)>;

    InterfaceEndpoint() = default;
    explicit InterfaceEndpoint(Wrap wrap) : m_wrap(std::move(wrap)) {}
    ~InterfaceEndpoint() override;
    InterfaceEndpoint(const InterfaceEndpoint&) = delete;
    InterfaceEndpoint& operator=(const InterfaceEndpoint&) = delete;

    // Closes the sockets held, then opens one tied to each of `on`, or one
    // where the routing leads when `on` is empty. Nothing when all opened;
    // else the index in `on` of the first that did not (0 for the routing's),
    // with its error as LastError(). A socket that did not open stays and
    // fails every operation at once.
    std::optional<std::size_t> Open(const std::vector<NetworkInterface>& on);

    // Opens anew when `choice` takes other interfaces of the host now than
    // the endpoint holds (AvailableChoice: with nothing of it left, the
    // routing's socket), when nothing is open yet, or when a socket of the
    // last Open did not open; whether it did. Only
    // between exchanges, and then the caller waits on the new Sockets().
    bool Follow(const InterfaceChoice& choice);

    // The interfaces of the last Open; none for the routing's socket.
    const std::vector<NetworkInterface>& On() const { return m_on; }
    bool IsOpen() const { return m_current != nullptr; }

    int SetBroadcast() override;
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override;
    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
    int LastError() const override { return m_lastError; }
    std::vector<SocketHandle> Sockets() const override;
    // Those of the sockets closed by a later Open as well.
    std::uint64_t LostDatagrams() const override;

  private:
    void Close();
    // The result of the current endpoint, with its error as this one's.
    int Passed(int result);

    Wrap m_wrap;
    std::vector<NetworkInterface> m_on;
    std::vector<std::unique_ptr<PlatformEndpoint>> m_sockets;
    std::vector<std::unique_ptr<DatagramEndpoint>> m_wrapped;
    std::unique_ptr<EndpointGroup> m_group;
    DatagramEndpoint* m_current = nullptr;  // the one socket, or the group
    std::uint64_t m_lostBefore = 0;
    int m_lastError = EBADF;
    bool m_openFailed = false;  // a socket of the last Open did not open
};

}  // namespace fernwick
