/*
 * Opens the sockets of one command and, when an exchange got no answer, gathers the facts that
 * explain why. Open either leaves the way to the routing or binds a socket to each chosen
 * interface. Each socket is wrapped in a recorder, whose last send failure Facts reads back later
 * by opcode, along with the host's interfaces at that moment.
 */
#include "cli/app/CommandNetwork.h"

#include "net/ErrorText.h"
#include "protocol/RecordLayout.h"
#include "protocol/Utf8.h"

namespace fernwick {

CommandNetwork::CommandNetwork()
    : m_sockets([this](DatagramEndpoint& socket) {
          // The raw pointer is kept before ownership passes on, so that Facts can ask the recorder
          // later. The lambda holds this, so the object must stay where it was built.
          auto recorder = std::make_unique<SendRecorder>(socket);
          m_recorders.push_back(recorder.get());
          return recorder;
      }),
      m_queue(m_sockets, RECORD_SIZE) {}

std::variant<std::unique_ptr<CommandNetwork>, std::string> CommandNetwork::Open(
    const InterfaceOptions& options, std::ostream& err) {
    std::unique_ptr<CommandNetwork> network(new CommandNetwork);
    if (options.RoutingChooses()) {
        if (network->m_sockets.Open({})) {
            err << "The UDP socket cannot be opened: " << ErrorText(network->m_sockets.LastError())
                << "; no device can answer.\n";
            // Keeps EmptySearch and NoAnswer silent, since the cause has just been said.
            network->m_unopened = true;
        }
        return network;
    }
    const InterfaceListing listing = ListInterfaces();
    if (listing.error != 0) {
        return std::string("The network interfaces cannot be listed: ") + ErrorText(listing.error) +
               ".";
    }
    auto chosen = ChooseInterfaces(options, listing.interfaces);
    if (const auto* refusal = std::get_if<std::string>(&chosen)) {
        return *refusal;
    }
    const auto& on = std::get<std::vector<NetworkInterface>>(chosen);
    // A value is the index in `on` of the interface that failed, so 0 is a failure too.
    if (const auto failed = network->m_sockets.Open(on)) {
        return "--interface " + EscapeUtf8Controls(on[*failed].name) +
               ": the UDP socket cannot be bound to it: " +
               ErrorText(network->m_sockets.LastError()) + ".";
    }
    return network;
}

void CommandNetwork::EmptySearch(std::uint64_t lost, std::ostream& err) {
    if (!m_unopened) {
        err << ExplainEmptySearch(Facts(OP_SEARCH, lost));
    }
}

void CommandNetwork::NoAnswer(const MacAddress& mac, ConfigureAnswer last, std::uint64_t lost,
                              std::ostream& err) {
    if (!m_unopened) {
        err << ExplainNoAnswer(Facts(OP_CONFIGURE, lost), mac, last);
    }
}

NetworkFacts CommandNetwork::Facts(std::uint8_t opcode, std::uint64_t lost) const {
    NetworkFacts facts;
    facts.lost = lost;
    facts.host = ListInterfaces().interfaces;
    facts.chosen = m_sockets.On();
    if (facts.chosen.empty()) {
        facts.route = RouteOfBroadcast(DEVICE_PORT);
    }
    for (std::size_t i = 0; i < m_recorders.size(); ++i) {
        if (const auto error = m_recorders[i]->LastFailure(opcode)) {
            // Recorder i stands for chosen[i], so both must keep one order; with the routing there
            // is no interface to name.
            facts.failures.push_back(
                {facts.chosen.empty() ? std::string() : facts.chosen[i].name, *error});
        }
    }
    return facts;
}

}  // namespace fernwick
