#include "net/ReceiveQueue.h"

#include <algorithm>
#include <cerrno>

namespace fernwick {

ReceiveQueue::ReceiveQueue(DatagramEndpoint& endpoint, std::size_t longest)
    : m_endpoint(endpoint), m_scratch(longest) {}

void ReceiveQueue::Drain() {
    std::string address;
    std::uint16_t port = 0;
    for (int reads = 0; reads < MAX_DRAIN_READS; ++reads) {
        const int length = m_endpoint.ReceiveFrom(m_scratch, address, port);
        if (length == ENDPOINT_ERROR) {
            if (m_endpoint.LastError() == EMSGSIZE) {
                continue;  // consumed and dropped whole
            }
            return;  // nothing more pending, or the endpoint fails
        }
        if (length == 0) {
            continue;
        }
        if (m_queued.size() == CAPACITY) {
            ++m_overflowed;
            continue;
        }
        const auto bytes =
            std::span<const std::uint8_t>(m_scratch).first(static_cast<std::size_t>(length));
        m_queued.push_back({{bytes.begin(), bytes.end()}, address, port});
    }
}

int ReceiveQueue::SetBroadcast() {
    return Passed(m_endpoint.SetBroadcast());
}

int ReceiveQueue::ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                              std::uint16_t& port) {
    if (m_queued.empty()) {
        return Passed(m_endpoint.ReceiveFrom(buffer, address, port));
    }
    const Datagram datagram = std::move(m_queued.front());
    m_queued.pop_front();
    if (datagram.bytes.size() > buffer.size()) {
        m_lastError = EMSGSIZE;
        return ENDPOINT_ERROR;
    }
    std::copy(datagram.bytes.begin(), datagram.bytes.end(), buffer.begin());
    address = datagram.address;
    port = datagram.port;
    return static_cast<int>(datagram.bytes.size());
}

int ReceiveQueue::SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) {
    return Passed(m_endpoint.SendTo(datagram, port));
}

std::uint64_t ReceiveQueue::LostDatagrams() const {
    return m_endpoint.LostDatagrams() + m_overflowed;
}

int ReceiveQueue::Passed(int result) {
    if (result == ENDPOINT_ERROR) {
        m_lastError = m_endpoint.LastError();
    }
    return result;
}

}  // namespace fernwick
