#pragma once

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

#include "net/DatagramEndpoint.h"
#include "protocol/RecordLayout.h"

namespace fernwick::test {

// An endpoint whose pending datagrams a test queues, and which records every
// datagram sent. Behaves as the non-blocking socket does: an empty queue reads
// as would-block, an oversize datagram is consumed and reported as an error.
class ScriptedEndpoint : public DatagramEndpoint {
  public:
    struct Datagram {
        std::vector<std::uint8_t> bytes;
        std::string address;
        std::uint16_t port = DEVICE_PORT;
    };

    void Queue(std::vector<std::uint8_t> bytes, std::string address) {
        m_pending.push_back({std::move(bytes), std::move(address)});
    }
    template <typename Bytes>
    void QueueBytes(const Bytes& bytes, std::string address) {
        Queue({bytes.begin(), bytes.end()}, std::move(address));
    }

    int SetBroadcast() override {
        ++m_broadcastCalls;
        return m_failAll ? Fail(EBADF) : 0;
    }

    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override {
        ++m_receiveCalls;
        if (m_failAll) {
            return Fail(EBADF);
        }
        if (m_pending.empty()) {
            return Fail(EWOULDBLOCK);
        }
        Datagram datagram = std::move(m_pending.front());
        m_pending.pop_front();
        if (datagram.bytes.size() > buffer.size()) {
            return Fail(EMSGSIZE);
        }
        std::copy(datagram.bytes.begin(), datagram.bytes.end(), buffer.begin());
        address = datagram.address;
        port = datagram.port;
        return static_cast<int>(datagram.bytes.size());
    }

    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override {
        if (m_failAll) {
            return Fail(EBADF);
        }
        if (m_sendErrors > 0) {
            --m_sendErrors;
            return Fail(m_sendError);
        }
        m_sent.push_back({{datagram.begin(), datagram.end()}, "255.255.255.255", port});
        if (log != nullptr) {
            log->push_back("send");
        }
        return static_cast<int>(datagram.size());
    }

    int LastError() const override { return m_lastError; }
    std::uint64_t LostDatagrams() const override { return m_lost; }
    std::vector<SocketHandle> Sockets() const override { return sockets; }

    // `count` datagrams more came in and were dropped unread, as by the
    // system's full receive queue.
    void Lose(std::uint64_t count) { m_lost += count; }
    // The next `count` sends fail with `error`.
    void FailSends(int count, int error) {
        m_sendErrors = count;
        m_sendError = error;
    }
    // An endpoint whose creation failed: everything fails at once.
    void FailEverything() { m_failAll = true; }

    const std::vector<Datagram>& Sent() const { return m_sent; }
    // Where each datagram sent is noted, beside the window's operations.
    std::vector<std::string>* log = nullptr;
    // The sockets it claims to read, for a front end to wait on.
    std::vector<SocketHandle> sockets;
    std::size_t Pending() const { return m_pending.size(); }
    int ReceiveCalls() const { return m_receiveCalls; }
    int BroadcastCalls() const { return m_broadcastCalls; }

  private:
    int Fail(int error) {
        m_lastError = error;
        return ENDPOINT_ERROR;
    }

    std::deque<Datagram> m_pending;
    std::vector<Datagram> m_sent;
    int m_lastError = 0;
    int m_sendErrors = 0;
    int m_sendError = 0;
    bool m_failAll = false;
    int m_receiveCalls = 0;
    int m_broadcastCalls = 0;
    std::uint64_t m_lost = 0;
};

}  // namespace fernwick::test
