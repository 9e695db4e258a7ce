/*
 * Builds the texts that explain a missing answer: a first line that says what went wrong, then one
 * indented line for each possible cause. Both explanations work only on the NetworkFacts they are
 * given, and the count of lost datagrams chooses the first line, since a lost datagram may have
 * been the answer. What the facts show comes before the general causes. For a search, the
 * interfaces that AddWayOut returns decide which others AddOtherInterfaces suggests.
 */
#include "cli/commands/EmptyResultExplanation.h"

#include <algorithm>

#include "cli/options/InterfaceOptions.h"
#include "net/ErrorText.h"
#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/Utf8.h"

namespace fernwick {
namespace {

// Where an installed program's user reads on: the manual page that the
// Debian package installs, or the README.txt in the ZIP beside fernwick.exe.
#ifdef _WIN32
constexpr const char* MORE_ON_NOTHING_FOUND = "\"Nothing found?\" in README.txt";
#else
constexpr const char* MORE_ON_NOTHING_FOUND = "NOTHING FOUND in man fernwick";
#endif

// Appends one cause, indented under the line that says what went wrong.
void AddCause(std::string& text, const std::string& cause) {
    text += "  " + cause + "\n";
}

// A host that floods this one's port can push the answers out of the
// receive queue before they are read.
constexpr const char* FLOODED =
    "More datagrams came in at once than this program could take in, as when a host floods it.";

// `what` is the subject of each sentence, as in "The search could not be sent by eth0: ...". A
// failure that names no interface leaves out the "by" part.
void AddFailures(std::string& text, const NetworkFacts& facts, const std::string& what) {
    for (const SendFailure& failure : facts.failures) {
        const std::string by = failure.interfaceName.empty()
                                   ? std::string()
                                   : " by " + EscapeUtf8Controls(failure.interfaceName);
        AddCause(text, what + " could not be sent" + by + ": " + ErrorText(failure.error) + ".");
    }
}

bool Failed(const NetworkFacts& facts, const std::string& interfaceName) {
    return std::any_of(facts.failures.begin(), facts.failures.end(),
                       [&](const SendFailure& f) { return f.interfaceName == interfaceName; });
}

// The interface that holds the routing's source address.
const NetworkInterface* Routed(const NetworkFacts& facts) {
    if (!facts.route.source) {
        return nullptr;
    }
    const auto found =
        std::find_if(facts.host.begin(), facts.host.end(), [&](const NetworkInterface& i) {
            return std::find(i.addresses.begin(), i.addresses.end(), *facts.route.source) !=
                   i.addresses.end();
        });
    return found == facts.host.end() ? nullptr : &*found;
}

// Says where the search went; gives the interfaces it went by.
std::vector<NetworkInterface> AddWayOut(std::string& text, const NetworkFacts& facts) {
    if (!facts.chosen.empty()) {
        std::vector<NetworkInterface> sent;
        std::copy_if(facts.chosen.begin(), facts.chosen.end(), std::back_inserter(sent),
                     [&](const NetworkInterface& i) { return !Failed(facts, i.name); });
        // When every chosen interface failed, AddFailures has already said so, and no line claims
        // that the search went out.
        if (!sent.empty()) {
            AddCause(text, "The search went out by " + NameInterfaces(sent) + ".");
        }
        // The failed ones are returned too, so that an interface already tried is not suggested as
        // another one to try.
        return facts.chosen;
    }
    if (const NetworkInterface* routed = Routed(facts)) {
        AddCause(text, "The routing sends a broadcast by " + NameInterfaces({*routed}) + ".");
        return {*routed};
    }
    if (facts.route.source) {
        AddCause(text,
                 "The routing sends a broadcast from " + FormatIpv4(*facts.route.source) + ".");
    } else {
        AddCause(text, "No route takes a broadcast (" + ErrorText(facts.route.error) +
                           "): this PC has no default route.");
    }
    return {};
}

// `used` also sets the wording. With eth0 used and wlan0 left over, the line begins "Other IPv4
// interfaces" and suggests wlan0; with nothing used it begins "IPv4 interfaces", as there is
// nothing for them to be other than.
void AddOtherInterfaces(std::string& text, const NetworkFacts& facts,
                        const std::vector<NetworkInterface>& used) {
    std::vector<NetworkInterface> others;
    for (const NetworkInterface& interface : SearchableInterfaces(facts.host)) {
        if (std::find(used.begin(), used.end(), interface) == used.end()) {
            others.push_back(interface);
        }
    }
    if (!others.empty()) {
        AddCause(text, std::string(used.empty() ? "IPv4" : "Other IPv4") +
                           " interfaces that are up: " + NameInterfaces(others) +
                           ". Try --interface " + EscapeUtf8Controls(others.front().name) +
                           ", or --all-interfaces.");
    } else if (used.empty()) {
        AddCause(text, "No IPv4 interface but loopback is up: this PC is on no network.");
    } else {
        AddCause(text, "No other IPv4 interface is up.");
    }
}

}  // namespace

// Worded to follow "among the": 1 gives "1 datagram that came in and was lost unread", 2 gives "2
// datagrams that came in and were lost unread". The callers use it only when the count is not
// zero.
std::string LostDatagramsText(std::uint64_t lost) {
    return std::to_string(lost) +
           (lost == 1 ? " datagram that came in and was" : " datagrams that came in and were") +
           " lost unread";
}

std::string ExplainEmptySearch(const NetworkFacts& facts) {
    std::string text;
    if (facts.lost == 0) {
        text = "No device answered. What may be the cause:\n";
    } else {
        text = "No answer was read, but answers may have been among the " +
               LostDatagramsText(facts.lost) + ". What may be the cause:\n";
        // The advice to search again is added here and not in FLOODED, which the explanation of a
        // configuration uses as well.
        AddCause(text, std::string(FLOODED) + " Search again.");
    }
    AddFailures(text, facts, "The search");
    // AddWayOut runs first, as an argument, so its line stands before the one on the other
    // interfaces.
    AddOtherInterfaces(text, facts, AddWayOut(text, facts));
    AddCause(text, "A firewall on this PC must let in UDP replies from port 9999 to this program.");
    AddCause(text,
             std::string("A VPN that captures broadcasts, or a router between this PC and the "
                         "devices, keeps the search from them: see ") +
                 MORE_ON_NOTHING_FOUND + ".");
    return text;
}

std::string ExplainNoAnswer(const NetworkFacts& facts, const MacAddress& mac,
                            ConfigureAnswer last) {
    std::string text;
    if (facts.lost == 0) {
        text = "The device " + FormatMac(mac) +
               " did not answer the configuration. What may be the cause:\n";
    } else {
        text = "No answer of the device " + FormatMac(mac) +
               " was read, but its answer may have been among the " +
               LostDatagramsText(facts.lost) +
               ": it may have taken the configuration. What may be the cause:\n";
        AddCause(text, FLOODED);
    }
    AddFailures(text, facts, "The configuration");
    // With Negotiating the device was heard once, so the silence concerns only the second sending;
    // any other last answer adds no line.
    if (last == ConfigureAnswer::Negotiating) {
        AddCause(text,
                 "The device asked for a new digest, and did not answer the configuration sent "
                 "again with it.");
    }
    AddCause(text,
             "The request or its answer was lost on the way: a configuration is sent once, never "
             "repeated.");
    AddCause(text,
             "The device may be busy or restarting. Search again to see whether it took the "
             "configuration before you send it again.");
    return text;
}

}  // namespace fernwick
