#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/Commands.h"
#include "cli/EmptyResultExplanation.h"
#include "cli/InterfaceOptions.h"
#include "cli/SendRecorder.h"
#include "net/EndpointGroup.h"
#include "net/PlatformEndpoint.h"

namespace fernwick {

// The network of one command: the endpoint it sends by, which is the one
// socket the routing leads, or a socket bound to each interface asked for,
// seen as one; and the explanation of an exchange that got no answer, from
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

    DatagramEndpoint& Endpoint();

    void EmptySearch(std::ostream& err) override;
    void NoAnswer(const MacAddress& mac, ConfigureAnswer last, std::ostream& err) override;

  private:
    CommandNetwork() = default;
    // Adds a socket and its recorder, bound to `on` unless it is null;
    // whether the socket opened.
    bool AddSocket(const NetworkInterface* on);
    NetworkFacts Facts(std::uint8_t opcode) const;

    std::vector<NetworkInterface> m_chosen;  // none: the routing chooses
    std::vector<std::unique_ptr<PlatformEndpoint>> m_sockets;
    std::vector<std::unique_ptr<SendRecorder>> m_recorders;
    std::unique_ptr<EndpointGroup> m_group;
    // The routing's socket could not be opened: that, already said, is why.
    bool m_unopened = false;
};

}  // namespace fernwick
