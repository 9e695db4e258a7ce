// The Windows prober under Wine, only inside the private network namespace
// of netns-sandbox.sh, with v0's hardware address and a route to
// 10.99.0.0/16 through 10.77.0.2 set by the test command; or netns-sandbox.sh
// --no-route. Wine's SendARP answers ERROR_NOT_SUPPORTED, so what lies on
// the link comes to a probe that says so; what is decided before SendARP is
// asked is the same as on Windows.
#include "net/AddressProber.h"

#include <gtest/gtest.h>

#include "ProbeExpectations.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using test::RequireSandbox;
using test::Sandbox;
using Answer = AddressProbe::Answer;

constexpr MacAddress V0 = {0x02, 0x00, 0x00, 0x00, 0x0A, 0x00};
using test::NOT_UNICAST;

TEST(InSandbox, EveryAddressOfTheBatchComesToWhatTheSystemSaysOfIt) {
    RequireSandbox(Sandbox::Routed);
    const test::ProbeCase cases[] = {
        {"on the link", "10.77.0.9", Answer::NotProbed, {}, "this system has no SendARP"},
        {"behind a gateway", "10.99.0.7", Answer::NotProbed, {}, "not on a link of this PC"},
        {"this PC's own", "10.77.0.1", Answer::Held, V0, ""},
        {"this PC's loopback", "127.0.0.1", Answer::NotProbed, {}, "it is an address of this PC"},
        {"the link's broadcast", "10.77.255.255", Answer::NotProbed, {}, NOT_UNICAST},
        {"a multicast group", "224.0.0.1", Answer::NotProbed, {}, NOT_UNICAST},
    };
    test::ExpectBatch(cases, ProbeMeans::SendArp);
}

TEST(NoRoute, NothingIsOnALinkAndNothingIsAsked) {
    RequireSandbox(Sandbox::NoRoute);
    test::ExpectBatch(test::NO_ROUTE, ProbeMeans::None);
}

}  // namespace
}  // namespace fernwick
