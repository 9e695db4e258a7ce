#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/DatagramEndpoint.h"

namespace fernwick {

// Several endpoints seen as one, so that the exchanges, which know one
// endpoint, search by several interfaces at once: each datagram goes out on
// every member, and what any member receives is read. The members must
// outlive the group.
class EndpointGroup final : public DatagramEndpoint {
  public:
    explicit EndpointGroup(std::vector<DatagramEndpoint*> members);

    // 0 when every member took it, else ENDPOINT_ERROR with the first error.
    int SetBroadcast() override;

    // The oldest datagram of the next member with one pending, the members
    // taken in turn so that a busy one cannot hide the others. A member whose
    // read fails for good (no socket) counts as having nothing; an oversize
    // datagram is reported as the member reports it. Would-block only when no
    // member has anything, and the members' error when every one failed so.
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override;

    // Sends on every member. The bytes sent when at least one member sent
    // them and none would have had to wait. Would-block when one would have:
    // the same datagram sent again next, before any other operation, goes
    // only to the members that have not taken it yet, so that a retry never
    // repeats it on the others. ENDPOINT_ERROR with the first error when every
    // member failed otherwise.
    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override;

    int LastError() const override { return m_lastError; }
    // Every member's, in the members' order.
    std::vector<SocketHandle> Sockets() const override;
    // The members' together.
    std::uint64_t LostDatagrams() const override;

  private:
    int Fail(int error);
    bool IsRetryOf(std::span<const std::uint8_t> datagram, std::uint16_t port) const;

    std::vector<DatagramEndpoint*> m_members;
    std::size_t m_nextReader = 0;
    int m_lastError = 0;

    // The datagram that some members would have had to wait for, and which.
    std::vector<std::uint8_t> m_waiting;
    std::uint16_t m_waitingPort = 0;
    std::vector<bool> m_owed;
    bool m_sentSomewhere = false;  // by a member, in an earlier try of it too
};

}  // namespace fernwick
