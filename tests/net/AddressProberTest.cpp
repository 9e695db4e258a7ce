// The Linux prober over the real kernel, only inside private network
// namespaces: netns-sandbox.sh with netns-segment.sh beside it, the links'
// hardware addresses and a route behind a gateway set by
// address-probe-segment.sh; or netns-sandbox.sh --no-route. ctest runs it
// with the rights of root, and once more as nobody without any capability.
#include "net/AddressProber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using test::RequireSandbox;
using test::Sandbox;
using Answer = AddressProbe::Answer;

constexpr MacAddress LAN0 = {0x02, 0x00, 0x00, 0x00, 0x0A, 0x00};
constexpr MacAddress B0 = {0x02, 0x00, 0x00, 0x00, 0x0B, 0x00};
constexpr MacAddress B1 = {0x02, 0x00, 0x00, 0x00, 0x0B, 0x01};

struct Case {
    const char* name;
    const char* address;
    Answer answer;
    MacAddress holder;
    const char* reason;
};

const Case SEGMENT[] = {
    {"the segment's host", "10.78.0.2", Answer::Held, B0, ""},
    {"another address of that host", "10.78.1.2", Answer::Held, B0, ""},
    {"a host on the second link", "10.79.0.2", Answer::Held, B1, ""},
    {"free on the segment", "10.78.9.9", Answer::Free, {}, ""},
    {"free on the default route's link", "10.77.0.9", Answer::Free, {}, ""},
    {"behind a gateway", "10.99.0.7", Answer::NotProbed, {}, "not on a link of this PC"},
    {"this PC's own on the segment", "10.78.0.1", Answer::Held, LAN0, ""},
    {"this PC's loopback", "127.0.0.1", Answer::NotProbed, {}, "it is an address of this PC"},
    {"the segment's broadcast",
     "10.78.255.255",
     Answer::NotProbed,
     {},
     "it is a broadcast or multicast address"},
};

void ExpectBatch(std::span<const Case> cases, ProbeMeans means) {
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

TEST(ArpProbe, EveryAddressOfTheBatchComesToWhatTheLinkSaysOfIt) {
    RequireSandbox(Sandbox::Segment);
    ExpectBatch(SEGMENT, ProbeMeans::ArpProbe);
}

// Without privileges the kernel's resolution comes to the same answers.
TEST(NeighbourTable, EveryAddressOfTheBatchComesToWhatTheLinkSaysOfIt) {
    RequireSandbox(Sandbox::Segment);
    ExpectBatch(SEGMENT, ProbeMeans::NeighbourTable);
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
