/*
 * Keeps waiting datagrams sorted by due time and releases the front one when NextSendTime, which
 * PopReady asks first, has come.
 */
#include "devsim/ReplyQueue.h"

#include <algorithm>

namespace fernwick::sim {

void ReplyQueue::Push(Clock::time_point due, Outgoing outgoing) {
    m_waiting.emplace(due, std::move(outgoing));  // after any equal due time
}

std::optional<Clock::time_point> ReplyQueue::NextSendTime() const {
    if (m_waiting.empty()) {
        return std::nullopt;
    }
    const auto& [due, next] = *m_waiting.begin();
    // With a pace of 50 and a last send at 1000, due 1010 gives 1050 and due 1200 stays.
    return m_lastSend && next.paced ? std::max(due, *m_lastSend + m_pace) : due;
}

std::optional<Outgoing> ReplyQueue::PopReady(Clock::time_point now) {
    const auto sendTime = NextSendTime();
    if (!sendTime || *sendTime > now) {
        return std::nullopt;
    }
    Outgoing outgoing = std::move(m_waiting.begin()->second);
    m_waiting.erase(m_waiting.begin());
    m_lastSend = now;
    return outgoing;
}

}  // namespace fernwick::sim
