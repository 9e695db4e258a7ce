#include "net/LinuxNetlink.h"

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fernwick {
namespace {

// Netlink lays out headers and attributes on four-byte boundaries.
constexpr std::size_t Align(std::size_t length) {
    return (length + 3) & ~std::size_t{3};
}
constexpr std::size_t HEADER_BYTES = Align(sizeof(nlmsghdr));

struct Attribute {  // struct rtattr
    std::uint16_t length;
    std::uint16_t type;
};

// Large enough for a whole read of a neighbour table's dump.
constexpr std::size_t READ_BYTES = 64 * 1024;

}  // namespace

int NetlinkError(const NetlinkMessage& message) {
    int error = 0;
    if (message.payload.size() >= sizeof error) {
        std::memcpy(&error, message.payload.data(), sizeof error);
    }
    return -error;
}

std::optional<std::span<const std::uint8_t>> FindAttribute(std::span<const std::uint8_t> payload,
                                                           std::size_t fixed, std::uint16_t type) {
    for (std::size_t at = Align(fixed); at + sizeof(Attribute) <= payload.size();) {
        Attribute attribute{};
        std::memcpy(&attribute, payload.data() + at, sizeof attribute);
        if (attribute.length < sizeof attribute || at + attribute.length > payload.size()) {
            break;
        }
        if (attribute.type == type) {
            return payload.subspan(at + sizeof attribute, attribute.length - sizeof attribute);
        }
        at += Align(attribute.length);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> NetlinkAttribute(std::uint16_t type, std::span<const std::uint8_t> data) {
    const Attribute attribute{static_cast<std::uint16_t>(sizeof(Attribute) + data.size()), type};
    std::vector<std::uint8_t> laid(Align(attribute.length));
    std::memcpy(laid.data(), &attribute, sizeof attribute);
    std::memcpy(laid.data() + sizeof attribute, data.data(), data.size());
    return laid;
}

RouteNetlink::RouteNetlink(std::uint32_t groups) {
    m_socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (m_socket < 0) {
        m_error = errno;
        return;
    }
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = groups;
    if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        m_error = errno;
        ::close(m_socket);
        m_socket = -1;
    }
}

RouteNetlink::~RouteNetlink() {
    if (m_socket >= 0) {
        ::close(m_socket);
    }
}

std::optional<std::uint32_t> RouteNetlink::Request(std::uint16_t type, std::uint16_t flags,
                                                   std::span<const std::uint8_t> fixed,
                                                   std::span<const std::uint8_t> attributes) {
    std::vector<std::uint8_t> request(HEADER_BYTES + Align(fixed.size()) + attributes.size());
    nlmsghdr header{};
    header.nlmsg_len = static_cast<std::uint32_t>(request.size());
    header.nlmsg_type = type;
    header.nlmsg_flags = static_cast<std::uint16_t>(NLM_F_REQUEST | flags);
    header.nlmsg_seq = ++m_sequence;
    std::memcpy(request.data(), &header, sizeof header);
    std::memcpy(request.data() + HEADER_BYTES, fixed.data(), fixed.size());
    if (!attributes.empty()) {
        std::memcpy(request.data() + HEADER_BYTES + Align(fixed.size()), attributes.data(),
                    attributes.size());
    }
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(m_socket, request.data(), request.size(), 0,
                 reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) < 0) {
        m_error = errno;
        return std::nullopt;
    }
    return m_sequence;
}

bool RouteNetlink::ReadPending(const std::function<void(const NetlinkMessage&)>& each) {
    m_buffer.resize(READ_BYTES);
    for (;;) {
        const ssize_t read = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
        if (read < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                return true;
            }
            m_error = errno;
            return false;
        }
        const std::span<const std::uint8_t> bytes(m_buffer.data(), static_cast<std::size_t>(read));
        for (std::size_t at = 0; at + sizeof(nlmsghdr) <= bytes.size();) {
            nlmsghdr header{};
            std::memcpy(&header, bytes.data() + at, sizeof header);
            if (header.nlmsg_len < HEADER_BYTES || at + header.nlmsg_len > bytes.size()) {
                break;
            }
            each({header.nlmsg_type, header.nlmsg_seq,
                  bytes.subspan(at + HEADER_BYTES, header.nlmsg_len - HEADER_BYTES)});
            at += Align(header.nlmsg_len);
        }
    }
}

}  // namespace fernwick
