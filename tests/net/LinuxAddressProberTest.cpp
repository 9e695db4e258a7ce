// The Linux prober over the real kernel, only inside private network
// namespaces: netns-sandbox.sh with netns-segment.sh beside it, the links'
// hardware addresses and a route behind a gateway set by
// address-probe-segment.sh; or netns-sandbox.sh --no-route. ctest runs it
// with the rights of root, and once more as nobody without any capability.
#include "net/AddressProber.h"

#include <gtest/gtest.h>

#include "ProbeExpectations.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using test::RequireSandbox;
using test::Sandbox;
using Answer = AddressProbe::Answer;

constexpr MacAddress LAN0 = {0x02, 0x00, 0x00, 0x00, 0x0A, 0x00};
constexpr MacAddress B0 = {0x02, 0x00, 0x00, 0x00, 0x0B, 0x00};
constexpr MacAddress B1 = {0x02, 0x00, 0x00, 0x00, 0x0B, 0x01};
using test::NOT_UNICAST;

const test::ProbeCase SEGMENT[] = {
    {"the segment's host", "10.78.0.2", Answer::Held, B0, ""},
    {"another address of that host", "10.78.1.2", Answer::Held, B0, ""},
    {"a host on the second link", "10.79.0.2", Answer::Held, B1, ""},
    {"free on the segment", "10.78.9.9", Answer::Free, {}, ""},
    {"free on the default route's link", "10.77.0.9", Answer::Free, {}, ""},
    {"behind a gateway", "10.99.0.7", Answer::NotProbed, {}, "not on a link of this PC"},
    {"this PC's own on the segment", "10.78.0.1", Answer::Held, LAN0, ""},
    {"this PC's own under a label", "10.78.0.5", Answer::Held, LAN0, ""},
    {"this PC's loopback", "127.0.0.1", Answer::NotProbed, {}, "it is an address of this PC"},
    {"the segment's broadcast", "10.78.255.255", Answer::NotProbed, {}, NOT_UNICAST},
};

TEST(ArpProbe, EveryAddressOfTheBatchComesToWhatTheLinkSaysOfIt) {
    RequireSandbox(Sandbox::Segment);
    test::ExpectBatch(SEGMENT, ProbeMeans::ArpProbe);
}

// Without privileges the kernel's resolution comes to the same answers.
TEST(NeighbourTable, EveryAddressOfTheBatchComesToWhatTheLinkSaysOfIt) {
    RequireSandbox(Sandbox::Segment);
    test::ExpectBatch(SEGMENT, ProbeMeans::NeighbourTable);
}

TEST(NoRoute, NothingIsOnALinkAndNothingIsAsked) {
    RequireSandbox(Sandbox::NoRoute);
    test::ExpectBatch(test::NO_ROUTE, ProbeMeans::None);
}

}  // namespace
}  // namespace fernwick
