#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "locator/Locator.h"
#include "net/NetworkInterfaces.h"
#include "protocol/DeviceRecord.h"

namespace fernwick {

// A record that could not be sent: by which interface (empty when the
// routing chose), and the error, an errno value.
struct SendFailure {
    std::string interfaceName;
    int error = 0;

    friend bool operator==(const SendFailure&, const SendFailure&) = default;
};

// What was known of the network when an exchange ended without an answer.
struct NetworkFacts {
    std::vector<NetworkInterface> host;    // every interface of the host
    std::vector<NetworkInterface> chosen;  // sent by; none when the routing chose
    BroadcastRoute route;                  // the routing's way, when it chose
    std::vector<SendFailure> failures;     // the exchange's own records only
    std::uint64_t lost = 0;  // datagrams that came in during the exchange, lost unread
};

// "1 datagram that came in and was lost unread", "12 datagrams that came in
// and were lost unread".
std::string LostDatagramsText(std::uint64_t lost);

// Why a search may have found nothing, for stderr: one line that says so
// (or, when datagrams were lost, that answers may have been among them), then
// one indented line per cause, each ending in "\n": the datagrams lost, the
// sends that failed, the interface the search left by, the other interfaces that are up
// with the --interface to try, the firewall, and what the README adds.
std::string ExplainEmptySearch(const NetworkFacts& facts);

// Why the device with `mac` may not have answered its configuration, `last`
// being its last answer (None, or Negotiating when it stopped after asking
// for a new digest); in the same form. When datagrams were lost, the first
// line says that its answer may have been among them, rather than that it
// did not answer.
std::string ExplainNoAnswer(const NetworkFacts& facts, const MacAddress& mac, ConfigureAnswer last);

}  // namespace fernwick
