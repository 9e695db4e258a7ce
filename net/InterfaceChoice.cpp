/*
 * Decides which of the host's interfaces a search uses, and words them for messages. WhyUnfit
 * tests state and address, SearchableInterfaces also leaves out loopback, and AvailableChoice
 * picks from that result, so a named interface passes the same tests as one taken by `all`. The
 * host's listing comes in as an argument and is not refreshed here.
 */
#include "net/InterfaceChoice.h"

#include <algorithm>

#include "protocol/Ipv4Text.h"
#include "protocol/Utf8.h"

namespace fernwick {

std::vector<NetworkInterface> SearchableInterfaces(const std::vector<NetworkInterface>& host) {
    std::vector<NetworkInterface> searchable;
    std::copy_if(host.begin(), host.end(), std::back_inserter(searchable),
                 [](const NetworkInterface& interface) {
                     // Loopback is tested here and not in WhyUnfit, which therefore gives no
                     // reason for a loopback interface that is up and has an address.
                     return !interface.loopback && WhyUnfit(interface).empty();
                 });
    return searchable;
}

std::string WhyUnfit(const NetworkInterface& interface) {
    // This test comes first, so an interface that is down and also has no address is reported as
    // down.
    if (!interface.up) {
        return "the interface is down";
    }
    if (interface.addresses.empty()) {
        return "the interface has no IPv4 address";
    }
    return {};
}

std::string NameInterfaces(const std::vector<NetworkInterface>& interfaces) {
    std::string text;
    for (const NetworkInterface& interface : interfaces) {
        if (!text.empty()) {
            text += ", ";
        }
        text += EscapeUtf8Controls(interface.name);
        if (!interface.addresses.empty()) {
            text += " (" + FormatIpv4(interface.addresses.front()) + ")";
        }
    }
    return text;
}

std::vector<NetworkInterface> AvailableChoice(const InterfaceChoice& choice,
                                              const std::vector<NetworkInterface>& host) {
    const auto searchable = SearchableInterfaces(host);
    if (choice.all) {
        return searchable;
    }
    std::vector<NetworkInterface> available;
    for (const std::string& name : choice.names) {
        const auto found =
            std::find_if(searchable.begin(), searchable.end(),
                         [&](const NetworkInterface& interface) { return interface.name == name; });
        // A name that matches nothing searchable is passed over without a message, and a repeated
        // one is taken once: lan1, lan0, lan1 gives lan1, lan0.
        if (found != searchable.end() &&
            std::find(available.begin(), available.end(), *found) == available.end()) {
            available.push_back(*found);
        }
    }
    return available;
}

}  // namespace fernwick
