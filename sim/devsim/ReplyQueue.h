#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

#include "devsim/DeviceSocket.h"
#include "sim/Reply.h"

namespace fernwick::sim {

struct Outgoing {
    Datagram bytes;
    Endpoint destination;
    std::optional<std::uint32_t> source;
    bool paced = true;  // see Reply::paced
};

// Answers waiting to be sent: each not before its due time (a device's
// delay), in order of due time and, among equals, of arrival, and never two
// closer than the pace, unless the later one is unpaced. The pace keeps hundreds of answers from
// overrunning the receiver's queue, which holds only about 166 records.
class ReplyQueue {
  public:
    explicit ReplyQueue(std::chrono::microseconds pace) : m_pace(pace) {}

    void Push(Clock::time_point due, Outgoing outgoing);

    // When the next datagram may leave; none when nothing waits.
    std::optional<Clock::time_point> NextSendTime() const;

    // The next datagram when its time has come by `now`; the caller sends it.
    std::optional<Outgoing> PopReady(Clock::time_point now);

  private:
    std::chrono::microseconds m_pace;
    std::multimap<Clock::time_point, Outgoing> m_waiting;
    std::optional<Clock::time_point> m_lastSend;
};

}  // namespace fernwick::sim
