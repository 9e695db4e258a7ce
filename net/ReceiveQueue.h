#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "net/DatagramEndpoint.h"

namespace fernwick {

// A queue of the program's own in front of an endpoint, which a front end
// fills whenever the endpoint's sockets are readable (Drain), so that a
// burst of datagrams between two ticks cannot overrun the system's receive
// queue and push a device's answer out of it. Read through it, the endpoint
// looks as before: ReceiveFrom hands out what the queue holds, oldest first,
// then what is still pending in the endpoint; the discarding before a send
// thus empties the queue too. The endpoint must outlive the queue.
class ReceiveQueue final : public DatagramEndpoint {
  public:
    // Datagrams the queue keeps at most: room for the reads of eight ticks
    // (a tick reads at most 256), the answers of eight full /24 segments
    // arriving between two ticks, some 800 KB at most. Half the
    // reads of the discarding before a send (4,096), which thus always
    // empties the queue and goes on into the system's.
    static constexpr std::size_t CAPACITY = 2048;
    // Reads a Drain makes at most, so that a sender faster than the reading
    // cannot hold the front end in it: the front end comes back to drain
    // again, its ticks in between.
    static constexpr int MAX_DRAIN_READS = 1024;

    // `longest`: the longest datagram kept; a longer one is dropped as the
    // endpoint reads it, as the reads of the exchanges drop it.
    ReceiveQueue(DatagramEndpoint& endpoint, std::size_t longest);

    // Reads the endpoint until nothing is pending (or MAX_DRAIN_READS),
    // keeping every datagram with content, up to CAPACITY. Empty datagrams
    // are dropped here, as the exchanges would drop them; oversize ones too.
    // What finds the queue full is dropped and counted as lost.
    void Drain();

    int SetBroadcast() override;
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::string& address,
                    std::uint16_t& port) override;
    int SendTo(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
    int LastError() const override { return m_lastError; }
    std::vector<SocketHandle> Sockets() const override { return m_endpoint.Sockets(); }
    // The endpoint's losses and those of the full queue.
    std::uint64_t LostDatagrams() const override;

    std::size_t Queued() const { return m_queued.size(); }

  private:
    struct Datagram {
        std::vector<std::uint8_t> bytes;
        std::string address;
        std::uint16_t port = 0;
    };

    // The endpoint's result, with its error as the queue's own.
    int Passed(int result);

    DatagramEndpoint& m_endpoint;
    std::vector<std::uint8_t> m_scratch;  // `longest` bytes, for Drain
    std::deque<Datagram> m_queued;
    std::uint64_t m_overflowed = 0;
    int m_lastError = 0;
};

}  // namespace fernwick
