// The Windows prober under Wine, only inside the private network namespace
// of netns-sandbox.sh, with v0's hardware address and a route to 10.99.0.0/16
// through 10.77.0.2 set by the test command; or netns-sandbox.sh --no-route. Wine's SendARP answers
// ERROR_NOT_SUPPORTED, so what lies on the link comes to a probe that says so; what is decided
// before SendARP is asked is the same as on Windows.
#include "net/AddressProber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/SocketsStartup.h"
#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using test::RequireSandbox;
using test::Sandbox;
using Answer = AddressProbe::Answer;

constexpr MacAddress V0 = {0x02, 0x00, 0x00, 0x00, 0x0A, 0x00};

struct Case {
    const char* name;
    const char* address;
    Answer answer;
    MacAddress holder;
    const char* reason;
};

void ExpectBatch(std::span<const Case> cases, ProbeMeans means) {
    ASSERT_TRUE(StartSockets());
    std::vector<std::uint32_t> addresses;
    for (const Case& c : cases) {
        addresses.push_back(ParseIpv4(c.address).value());
    }
    const ProbeBatch batch = MakeAddressProber()->Probe(addresses);
    EXPECT_EQ(batch.means, means);
    ASSERT_EQ(batch.probes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const AddressProbe& probe = batch.probes[i];
        SCOPED_TRACE(std::string(c.name) + ": " + c.address + " held by " +
                     FormatMac(probe.holder) + ", " + probe.reason);
        EXPECT_EQ(probe, (AddressProbe{addresses[i], c.answer, c.holder, c.reason}));
    }
}

TEST(InSandbox, EveryAddressOfTheBatchComesToWhatTheSystemSaysOfIt) {
    RequireSandbox(Sandbox::Routed);
    const Case cases[] = {
        {"on the link", "10.77.0.9", Answer::NotProbed, {}, "this system has no SendARP"},
        {"behind a gateway", "10.99.0.7", Answer::NotProbed, {}, "not on a link of this PC"},
        {"this PC's own", "10.77.0.1", Answer::Held, V0, ""},
        {"this PC's loopback", "127.0.0.1", Answer::NotProbed, {}, "it is an address of this PC"},
        {"the link's broadcast",
         "10.77.255.255",
         Answer::NotProbed,
         {},
         "it is a broadcast or multicast address"},
        {"a multicast group",
         "224.0.0.1",
         Answer::NotProbed,
         {},
         "it is a broadcast or multicast address"},
    };
    ExpectBatch(cases, ProbeMeans::SendArp);
}

TEST(NoRoute, NothingIsOnALinkAndNothingIsAsked) {
    RequireSandbox(Sandbox::NoRoute);
    const Case cases[] = {
        {"a host's address", "10.78.0.2", Answer::NotProbed, {}, "not on a link of this PC"},
        {"this PC's loopback", "127.0.0.1", Answer::NotProbed, {}, "it is an address of this PC"},
    };
    ExpectBatch(cases, ProbeMeans::None);
}

}  // namespace
}  // namespace fernwick
