#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands/Commands.h"
#include "cli/commands/EmptyResultExplanation.h"
#include "cli/commands/SendRecorder.h"
#include "cli/options/InterfaceOptions.h"
#include "net/InterfaceEndpoint.h"
#include "net/ReceiveQueue.h"

namespace fernwick {

// The network of one command: the endpoint it sends by, which is the one
// socket the routing leads, or a socket bound to each interface asked for,
// seen as one, read through a queue that the tick clock fills as datagrams
// come; and the explanation of an exchange that got no answer, from
// what became of its records and what the host's interfaces are then.
class CommandNetwork final : public Explanation {
  public:
    // Opens the sockets for `options`. Without interfaces asked for, a socket
    // that cannot be opened is said on `err`, and the command runs on, as
    // the main window does, and finds nothing. Else the usage error, when
    // an interface is unknown, down, without an IPv4 address, or its socket
    // cannot be opened; nothing was sent then.
    static std::variant<std::unique_ptr<CommandNetwork>, std::string> Open(
        const InterfaceOptions& options, std::ostream& err);

    // The queue, in front of the sockets.
    ReceiveQueue& Endpoint() { return m_queue; }

    void EmptySearch(std::uint64_t lost, std::ostream& err) override;
    void NoAnswer(const MacAddress& mac, ConfigureAnswer last, std::uint64_t lost,
                  std::ostream& err) override;

  private:
    CommandNetwork();
    NetworkFacts Facts(std::uint8_t opcode, std::uint64_t lost) const;

    std::vector<SendRecorder*> m_recorders;  // one around each socket, owned by m_sockets
    InterfaceEndpoint m_sockets;
    ReceiveQueue m_queue;
    // The routing's socket could not be opened: that, already said, is why.
    bool m_unopened = false;
};

}  // namespace fernwick
