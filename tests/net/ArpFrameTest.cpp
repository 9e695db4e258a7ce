// ARP packets as the packet socket sends and receives them.
#include "net/ArpFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace fernwick {
namespace {

TEST(ArpFrame, AProbeAsksFromNoAddress) {
    const MacAddress sender = {0x02, 0x00, 0x00, 0x00, 0x0A, 0x00};
    // The address is a number with its first octet highest: 0x0A is 10 and 0x4E is 78. It must
    // leave in that same order, as the last four bytes show.
    const auto probe = MakeArpProbe(sender, 0x0A4E0002);  // 10.78.0.2
    const std::vector<std::uint8_t> expected = {
        0x00, 0x01, 0x08, 0x00, 6,    4,    0x00, 0x01,  // Ethernet, IPv4, request
        0x02, 0x00, 0x00, 0x00, 0x0A, 0x00,              // sender MAC
        0,    0,    0,    0,                             // sender address 0.0.0.0
        0,    0,    0,    0,    0,    0,                 // target MAC unknown
        10,   78,   0,    2};                            // target address
    EXPECT_EQ(std::vector<std::uint8_t>(probe.begin(), probe.end()), expected);
}

// A reply of 10.78.0.2 from 52:54:00:12:34:56, to be spoilt by each case.
std::vector<std::uint8_t> Reply() {
    // Byte 7 is the low byte of the operation, 8 to 13 are the sender's MAC and 14 to 17 its
    // address; the edits below aim at these offsets. The target address stays zero, so a claim
    // read from the wrong field would not match.
    return {0x00, 0x01, 0x08, 0x00, 6,    4,    0x00, 0x02, 0x52, 0x54, 0x00, 0x12, 0x34, 0x56,
            10,   78,   0,    2,    0x02, 0x00, 0x00, 0x00, 0x0A, 0x00, 0,    0,    0,    0};
}

struct Edit {
    std::size_t at;
    std::uint8_t value;
};

// Each refused case departs from the valid reply in one respect, so its refusal points to one
// check. The multicast case turns the first MAC byte from 0x52 into 0x01, whose lowest bit marks a
// group address.
TEST(ArpFrame, OnlyARequestOrReplyOfOneHostClaimsItsSenderAddress) {
    const struct {
        const char* name;
        std::vector<Edit> edits;
        std::size_t length;
        bool claims;
    } cases[] = {
        {"a reply", {}, 28, true},
        {"padded to Ethernet's least payload", {}, 46, true},
        {"a request, as a holder announces itself", {{7, 0x01}}, 28, true},
        {"a probe, from 0.0.0.0", {{14, 0}, {15, 0}, {16, 0}, {17, 0}}, 28, false},
        {"cut short", {}, 27, false},
        {"another hardware type", {{1, 0x06}}, 28, false},
        {"another protocol", {{2, 0x86}}, 28, false},
        {"another hardware length", {{4, 8}}, 28, false},
        {"another operation (RARP)", {{7, 0x03}}, 28, false},
        {"a multicast sender", {{8, 0x01}}, 28, false},
        {"a broadcast sender",
         {{8, 0xFF}, {9, 0xFF}, {10, 0xFF}, {11, 0xFF}, {12, 0xFF}, {13, 0xFF}},
         28,
         false},
        {"a zero sender", {{8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}}, 28, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> packet = Reply();
        // Resizing comes before the edits: 46 appends 18 zero bytes, 27 drops the last one. The
        // highest edited offset is 17, so every edit stays inside even the short packet.
        packet.resize(c.length);
        for (const Edit& edit : c.edits) {
            packet[edit.at] = edit.value;
        }
        const auto claim = ReadArpClaim(packet);
        EXPECT_EQ(claim.has_value(), c.claims);
        // An expected refusal has no claim to compare, and a wrongly missing one has already
        // failed above.
        if (claim) {
            EXPECT_EQ(*claim,
                      (ArpClaim{0x0A4E0002, MacAddress{0x52, 0x54, 0x00, 0x12, 0x34, 0x56}}));
        }
    }
}

}  // namespace
}  // namespace fernwick
