#include "cli/app/CommandNetwork.h"

#include "net/ErrorText.h"
#include "protocol/RecordLayout.h"
#include "protocol/Windows1252.h"

namespace fernwick {

std::variant<std::unique_ptr<CommandNetwork>, std::string> CommandNetwork::Open(
    const InterfaceOptions& options, std::ostream& err) {
    std::unique_ptr<CommandNetwork> network(new CommandNetwork);
    if (options.RoutingChooses()) {
        if (!network->AddSocket(nullptr)) {
            err << "The UDP socket cannot be opened: "
                << ErrorText(network->m_sockets.back()->LastError()) << "; no device can answer.\n";
            network->m_unopened = true;
        }
        network->m_queue =
            std::make_unique<ReceiveQueue>(*network->m_recorders.front(), RECORD_SIZE);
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
    network->m_chosen = std::get<std::vector<NetworkInterface>>(std::move(chosen));
    for (const NetworkInterface& interface : network->m_chosen) {
        if (!network->AddSocket(&interface)) {
            return "--interface " + EscapeUtf8Controls(interface.name) +
                   ": the UDP socket cannot be bound to it: " +
                   ErrorText(network->m_sockets.back()->LastError()) + ".";
        }
    }
    std::vector<DatagramEndpoint*> members;
    for (const auto& recorder : network->m_recorders) {
        members.push_back(recorder.get());
    }
    network->m_group = std::make_unique<EndpointGroup>(std::move(members));
    network->m_queue = std::make_unique<ReceiveQueue>(*network->m_group, RECORD_SIZE);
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

bool CommandNetwork::AddSocket(const NetworkInterface* on) {
    auto& socket = m_sockets.emplace_back(std::make_unique<PlatformEndpoint>());
    // A socket that failed to open stays, failing every operation at once.
    m_recorders.push_back(std::make_unique<SendRecorder>(*socket));
    return on != nullptr ? socket->Create(*on) : socket->Create();
}

NetworkFacts CommandNetwork::Facts(std::uint8_t opcode, std::uint64_t lost) const {
    NetworkFacts facts;
    facts.lost = lost;
    facts.host = ListInterfaces().interfaces;
    facts.chosen = m_chosen;
    if (m_chosen.empty()) {
        facts.route = RouteOfBroadcast(DEVICE_PORT);
    }
    for (std::size_t i = 0; i < m_recorders.size(); ++i) {
        if (const auto error = m_recorders[i]->LastFailure(opcode)) {
            facts.failures.push_back({m_chosen.empty() ? std::string() : m_chosen[i].name, *error});
        }
    }
    return facts;
}

}  // namespace fernwick
