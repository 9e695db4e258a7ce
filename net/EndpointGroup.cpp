/*
 * Fans each endpoint operation out over several members and folds their results into one result
 * and one error. Reading goes round the members from m_nextReader and stops at the first that
 * yields a datagram. Sending goes to the members marked in m_owed, which carries a partly sent
 * datagram from one SendTo to its retry; SetBroadcast and ReceiveFrom clear it, so the retry must
 * follow directly. Failures leave through Fail, so LastError() stays the group's own.
 */
#include "net/EndpointGroup.h"

#include <algorithm>
#include <cerrno>

namespace fernwick {

EndpointGroup::EndpointGroup(std::vector<DatagramEndpoint*> members)
    : m_members(std::move(members)) {}

int EndpointGroup::SetBroadcast() {
    m_owed.clear();
    int firstError = 0;
    // A failure does not end the loop: the later members still get the option, and only the first
    // error is kept.
    for (DatagramEndpoint* member : m_members) {
        if (member->SetBroadcast() == ENDPOINT_ERROR && firstError == 0) {
            firstError = member->LastError();
        }
    }
    return firstError == 0 ? 0 : Fail(firstError);
}

int EndpointGroup::ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                               std::uint16_t& port) {
    m_owed.clear();
    // A group without members counts as alive, so that it reports would-block and not an error of
    // 0.
    bool anyAlive = m_members.empty();
    int deadError = 0;
    for (std::size_t turn = 0; turn < m_members.size(); ++turn) {
        const std::size_t index = (m_nextReader + turn) % m_members.size();
        DatagramEndpoint& member = *m_members[index];
        const int result = member.ReceiveFrom(buffer, address, port);
        const int error = result == ENDPOINT_ERROR ? member.LastError() : 0;
        // An oversize datagram has been consumed by its member, so it ends the turn just as a
        // delivered one does. With three members and index 2 read, the next search starts at (2 +
        // 1) % 3 = 0.
        if (result != ENDPOINT_ERROR || error == EMSGSIZE) {
            m_nextReader = (index + 1) % m_members.size();
            return result == ENDPOINT_ERROR ? Fail(error) : result;
        }
        if (IsWouldBlock(error)) {
            anyAlive = true;
        } else if (deadError == 0) {
            deadError = error;
        }
    }
    return Fail(anyAlive ? EWOULDBLOCK : deadError);
}

int EndpointGroup::SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) {
    if (!IsRetryOf(datagram, port)) {
        m_waiting.assign(datagram.begin(), datagram.end());
        m_waitingPort = port;
        m_owed.assign(m_members.size(), true);
        m_sentSomewhere = false;
    }
    bool anyWaits = false;
    int firstError = 0;
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (!m_owed[i]) {
            continue;
        }
        DatagramEndpoint& member = *m_members[i];
        if (member.SendTo(datagram, port) != ENDPOINT_ERROR) {
            m_sentSomewhere = true;
            m_owed[i] = false;
        } else if (IsWouldBlock(member.LastError())) {
            // The member keeps its mark in m_owed, which is what makes the next call a retry.
            anyWaits = true;
        } else {
            m_owed[i] = false;  // a failure other than waiting is not tried again
            if (firstError == 0) {
                firstError = member.LastError();
            }
        }
    }
    // Waiting outranks a send that worked. If the first of two members sent and the second must
    // wait, m_owed is {false, true}: the retry goes to the second alone, and m_sentSomewhere still
    // remembers the first.
    if (anyWaits) {
        return Fail(EWOULDBLOCK);
    }
    // With the marks gone, the same bytes sent later count as a new datagram and go to every
    // member again.
    m_owed.clear();
    if (m_sentSomewhere) {
        return static_cast<int>(datagram.size());
    }
    // EBADF covers the case with no error to report, such as a group without members.
    return Fail(firstError != 0 ? firstError : EBADF);
}

std::vector<SocketHandle> EndpointGroup::Sockets() const {
    std::vector<SocketHandle> sockets;
    for (const DatagramEndpoint* member : m_members) {
        const auto own = member->Sockets();
        sockets.insert(sockets.end(), own.begin(), own.end());
    }
    return sockets;
}

std::uint64_t EndpointGroup::LostDatagrams() const {
    std::uint64_t lost = 0;
    for (const DatagramEndpoint* member : m_members) {
        lost += member->LostDatagrams();
    }
    return lost;
}

int EndpointGroup::Fail(int error) {
    m_lastError = error;
    return ENDPOINT_ERROR;
}

bool EndpointGroup::IsRetryOf(std::span<const std::uint8_t> datagram, std::uint16_t port) const {
    return !m_owed.empty() && port == m_waitingPort &&
           std::equal(datagram.begin(), datagram.end(), m_waiting.begin(), m_waiting.end());
}

}  // namespace fernwick
