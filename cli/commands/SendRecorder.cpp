/*
 * Forwards each send and files its result under the record's opcode, so that the counts and errors
 * can be asked for once the exchange is over.
 */
#include "cli/commands/SendRecorder.h"

#include "protocol/RecordLayout.h"

namespace fernwick {

int SendRecorder::SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) {
    const int result = m_inner.SendTo(datagram, port);
    // An empty datagram has no opcode byte to file it under.
    if (datagram.empty()) {
        return result;
    }
    Tally& tally = m_tallies[datagram[rec::opcode.offset]];
    if (result != ENDPOINT_ERROR) {
        // A later success leaves lastFailure as it was, so one opcode can have both sends and a
        // failure.
        ++tally.sent;
    } else if (!IsWouldBlock(m_inner.LastError())) {
        tally.lastFailure = m_inner.LastError();
    }
    return result;
}

int SendRecorder::Sent(std::uint8_t opcode) const {
    const auto tally = m_tallies.find(opcode);
    return tally == m_tallies.end() ? 0 : tally->second.sent;
}

std::optional<int> SendRecorder::LastFailure(std::uint8_t opcode) const {
    const auto tally = m_tallies.find(opcode);
    return tally == m_tallies.end() ? std::nullopt : tally->second.lastFailure;
}

}  // namespace fernwick
