#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "net/DatagramEndpoint.h"

namespace fernwick {

// An endpoint that passes every operation to the one it wraps and notes what
// became of the records sent through it, by their opcode: the Locator does
// not say whether a record went out, and an exchange that got no answer is
// explained by it. A send that would have had to wait is tried again by the
// Locator, so only its last try counts.
class SendRecorder final : public DatagramEndpoint {
  public:
    explicit SendRecorder(DatagramEndpoint& inner) : m_inner(inner) {}

    int SetBroadcast() override { return m_inner.SetBroadcast(); }
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override {
        return m_inner.ReceiveFrom(buffer, address, port);
    }
    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
    int LastError() const override { return m_inner.LastError(); }
    std::vector<SocketHandle> Sockets() const override { return m_inner.Sockets(); }
    std::uint64_t LostDatagrams() const override { return m_inner.LostDatagrams(); }

    // The records with `opcode` that went out.
    int Sent(std::uint8_t opcode) const;
    // The error of the last record with `opcode` that could not be sent.
    std::optional<int> LastFailure(std::uint8_t opcode) const;

  private:
    struct Tally {
        int sent = 0;
        std::optional<int> lastFailure;
    };

    DatagramEndpoint& m_inner;
    std::map<std::uint8_t, Tally> m_tallies;
};

}  // namespace fernwick
