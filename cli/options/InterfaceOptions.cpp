/*
 * Turns the interface options into a list of the host's interfaces or a usage error, the variant's
 * second alternative. Names are looked up in the host's list, and the first one that is missing or
 * unfit ends the search with a message to which WhatIsUp adds the usable choices.
 */
#include "cli/options/InterfaceOptions.h"

#include <algorithm>

#include "protocol/Ipv4Text.h"
#include "protocol/Utf8.h"

namespace fernwick {
namespace {

// What the messages add so that the user can choose again.
std::string WhatIsUp(const std::vector<NetworkInterface>& host) {
    const auto searchable = SearchableInterfaces(host);
    if (searchable.empty()) {
        return "No IPv4 interface but loopback is up.";
    }
    return "IPv4 interfaces that are up: " + NameInterfaces(searchable) + ".";
}

}  // namespace

std::variant<std::vector<NetworkInterface>, std::string> ChooseInterfaces(
    const InterfaceOptions& options, const std::vector<NetworkInterface>& host) {
    // Tested first, so names given beside it are not looked at.
    if (options.all) {
        auto searchable = SearchableInterfaces(host);
        if (searchable.empty()) {
            return "--all-interfaces: no IPv4 interface but loopback is up.";
        }
        return searchable;
    }
    std::vector<NetworkInterface> chosen;
    // With no names the loop does not run and the result is an empty list, not an error.
    for (const std::string& name : options.names) {
        const auto found =
            std::find_if(host.begin(), host.end(),
                         [&](const NetworkInterface& interface) { return interface.name == name; });
        if (found == host.end()) {
            return "--interface " + EscapeUtf8Controls(name) + ": there is no such interface. " +
                   WhatIsUp(host);
        }
        // An empty reason means the interface is fit.
        if (const std::string why = WhyUnfit(*found); !why.empty()) {
            return "--interface " + EscapeUtf8Controls(name) + ": " + why + ". " + WhatIsUp(host);
        }
        // A repeated name is dropped without an error: eth0, eth1, eth0 gives eth0, eth1.
        if (std::find(chosen.begin(), chosen.end(), *found) == chosen.end()) {
            chosen.push_back(*found);
        }
    }
    return chosen;
}

}  // namespace fernwick
