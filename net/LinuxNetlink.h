#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The routing socket of Linux (NETLINK_ROUTE), which anyone may read: the
// kernel's routes and neighbour table, asked and watched without privileges.
namespace fernwick {

struct NetlinkMessage {
    std::uint16_t type = 0;
    std::uint32_t sequence = 0;
    std::span<const std::uint8_t> payload;  // after the message header
};

// The payload of a netlink error message as an errno value (0 acknowledges).
int NetlinkError(const NetlinkMessage& message);

// The attributes after a payload's fixed header of `fixed` bytes, one of the
// type asked for: its data, or nothing when it is missing.
std::optional<std::span<const std::uint8_t>> FindAttribute(std::span<const std::uint8_t> payload,
                                                           std::size_t fixed, std::uint16_t type);

class RouteNetlink {
  public:
    // Opens a non-blocking socket subscribed to the multicast `groups`
    // (RTMGRP_... bits); Error() says why it could not.
    explicit RouteNetlink(std::uint32_t groups = 0);
    ~RouteNetlink();
    RouteNetlink(const RouteNetlink&) = delete;
    RouteNetlink& operator=(const RouteNetlink&) = delete;

    bool IsOpen() const { return m_socket >= 0; }
    int Descriptor() const { return m_socket; }
    int Error() const { return m_error; }

    // Sends a request of `type` whose payload is `fixed` (the message's
    // fixed header) and `attributes` (already laid out); the sequence number
    // it goes with, or nothing (Error()).
    std::optional<std::uint32_t> Request(std::uint16_t type, std::uint16_t flags,
                                         std::span<const std::uint8_t> fixed,
                                         std::span<const std::uint8_t> attributes = {});

    // Reads what is pending, without waiting, calling `each` for every
    // message. False when a read failed for another reason than having
    // nothing (Error(); ENOBUFS when the kernel dropped notifications).
    bool ReadPending(const std::function<void(const NetlinkMessage&)>& each);

  private:
    int m_socket = -1;
    int m_error = 0;
    std::uint32_t m_sequence = 0;
    std::vector<std::uint8_t> m_buffer;
};

// One attribute laid out for a request.
std::vector<std::uint8_t> NetlinkAttribute(std::uint16_t type, std::span<const std::uint8_t> data);

}  // namespace fernwick
