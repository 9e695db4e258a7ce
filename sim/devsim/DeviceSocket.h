#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/Reply.h"

namespace fernwick::sim {

// An IPv4 address (first octet most significant) and a port.
struct Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

std::string FormatEndpoint(const Endpoint& endpoint);

struct Received {
    Datagram bytes;
    Endpoint sender;
};

// The devices' UDP socket, bound to any address at the devices' port, with
// broadcasts allowed and the port shared (SO_REUSEADDR), so that two
// simulators can run side by side. Each answer can leave from a device's own
// source address.
class DeviceSocket {
  public:
    DeviceSocket() = default;
    ~DeviceSocket();
    DeviceSocket(const DeviceSocket&) = delete;
    DeviceSocket& operator=(const DeviceSocket&) = delete;

    // False with errno set when a step fails.
    bool Bind(std::uint16_t port);
    int fd() const { return m_fd; }

    // The oldest pending datagram, whole; none when nothing is pending or the
    // read fails (errno tells which: EAGAIN is nothing pending).
    std::optional<Received> Receive();

    // Sends from `source` when given (IP_PKTINFO), else from the address the
    // system chooses. False with errno set on failure.
    bool Send(const Datagram& bytes, const Endpoint& destination,
              std::optional<std::uint32_t> source);

  private:
    // Larger than any UDP datagram over IPv4, so none is cut short.
    static constexpr std::size_t RECEIVE_BUFFER = 65536;

    int m_fd = -1;
    std::array<std::uint8_t, RECEIVE_BUFFER> m_buffer{};
};

}  // namespace fernwick::sim
