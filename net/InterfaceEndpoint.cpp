/*
 * Keeps the sockets for one choice of interfaces and forwards every operation to m_current, which
 * is either the routing's single endpoint or a group over one endpoint per interface. Open builds
 * the layers from the socket up, with a wrapper where m_wrap is set, and Close takes them down
 * from the top. Follow compares what is available now with m_on to decide whether to open anew.
 * Passed copies the error of a failed operation into m_lastError.
 */
#include "net/InterfaceEndpoint.h"

namespace fernwick {

InterfaceEndpoint::~InterfaceEndpoint() {
    Close();
}

std::optional<std::size_t> InterfaceEndpoint::Open(const std::vector<NetworkInterface>& on) {
    Close();
    // Close() has just emptied m_on, so `on` must not be the list that On() returns.
    m_on = on;
    std::optional<std::size_t> failed;
    std::vector<DatagramEndpoint*> members;
    const std::size_t count = on.empty() ? 1 : on.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& socket = m_sockets.emplace_back(std::make_unique<PlatformEndpoint>());
        const bool opened = on.empty() ? socket->Create() : socket->Create(on[i]);
        // Later sockets are still created after a failure, and the failed one stays a member. Only
        // the first failure's index and error are kept.
        if (!opened && !failed) {
            failed = i;
            m_lastError = socket->LastError();
        }
        DatagramEndpoint* member = socket.get();
        if (m_wrap) {
            member = m_wrapped.emplace_back(m_wrap(*socket)).get();
        }
        members.push_back(member);
    }
    m_openFailed = failed.has_value();
    // A single chosen interface still goes through a group, of one member; only the routing's
    // socket is used without one.
    if (on.empty()) {
        m_current = members.front();
    } else {
        m_group = std::make_unique<EndpointGroup>(std::move(members));
        m_current = m_group.get();
    }
    return failed;
}

bool InterfaceEndpoint::Follow(const InterfaceChoice& choice) {
    const auto on = AvailableChoice(choice, ListInterfaces().interfaces);
    // A socket that did not open is tried again: what stopped it (an address
    // not yet usable, no descriptor left) may have passed while the listing
    // stayed the same.
    if (IsOpen() && !m_openFailed && on == m_on) {
        return false;
    }
    // A socket that cannot be opened shows only as exchanges without replies.
    Open(on);
    // True says that the sockets were replaced, not that they all opened.
    return true;
}

void InterfaceEndpoint::Close() {
    // The count must be read before the sockets go. With 3 lost earlier and 2 on the current
    // endpoint, m_lostBefore becomes 5, and the total does not drop when the sockets are replaced.
    if (m_current != nullptr) {
        m_lostBefore += m_current->LostDatagrams();
    }
    m_current = nullptr;
    // The group holds plain pointers to the wrappers or sockets, and the wrappers were made around
    // the sockets, so each layer goes before the one beneath it.
    m_group.reset();
    m_wrapped.clear();
    m_sockets.clear();
    m_on.clear();
}

int InterfaceEndpoint::SetBroadcast() {
    return m_current != nullptr ? Passed(m_current->SetBroadcast()) : Passed(ENDPOINT_ERROR);
}

int InterfaceEndpoint::ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                                   std::uint16_t& port) {
    return m_current != nullptr ? Passed(m_current->ReceiveFrom(buffer, address, port))
                                : Passed(ENDPOINT_ERROR);
}

int InterfaceEndpoint::SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) {
    return m_current != nullptr ? Passed(m_current->SendTo(datagram, port))
                                : Passed(ENDPOINT_ERROR);
}

std::vector<SocketHandle> InterfaceEndpoint::Sockets() const {
    return m_current != nullptr ? m_current->Sockets() : std::vector<SocketHandle>{};
}

std::uint64_t InterfaceEndpoint::LostDatagrams() const {
    return m_lostBefore + (m_current != nullptr ? m_current->LostDatagrams() : 0);
}

int InterfaceEndpoint::Passed(int result) {
    if (result == ENDPOINT_ERROR) {
        m_lastError = m_current != nullptr ? m_current->LastError() : EBADF;
    }
    return result;
}

}  // namespace fernwick
