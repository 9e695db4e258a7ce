#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "net/AddressProber.h"
#include "net/SocketsStartup.h"
#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"

// A batch for the platform's prober, as a table of what each address must
// come to.
namespace fernwick::test {

using Answer = AddressProbe::Answer;

struct ProbeCase {
    const char* name;
    const char* address;
    Answer answer;
    MacAddress holder;
    const char* reason;
};

inline constexpr const char* NOT_UNICAST = "it is a broadcast or multicast address";

// What every platform says with no route out of this PC (netns-sandbox.sh
// --no-route): nothing lies on a link, so nothing is asked.
inline constexpr ProbeCase NO_ROUTE[] = {
    {"a host's address", "10.78.0.2", Answer::NotProbed, {}, "not on a link of this PC"},
    {"this PC's loopback", "127.0.0.1", Answer::NotProbed, {}, "it is an address of this PC"},
};

// Probes every address of `cases` in one batch.
inline void ExpectBatch(std::span<const ProbeCase> cases, ProbeMeans means) {
    ASSERT_TRUE(StartSockets());
    std::vector<std::uint32_t> addresses;
    for (const ProbeCase& c : cases) {
        addresses.push_back(ParseIpv4(c.address).value());
    }
    const ProbeBatch batch = MakeAddressProber()->Probe(addresses);
    EXPECT_EQ(batch.means, means);
    ASSERT_EQ(batch.probes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ProbeCase& c = cases[i];
        const AddressProbe& probe = batch.probes[i];
        SCOPED_TRACE(std::string(c.name) + ": " + c.address + " held by " +
                     FormatMac(probe.holder) + ", " + probe.reason);
        EXPECT_EQ(probe, (AddressProbe{addresses[i], c.answer, c.holder, c.reason}));
    }
}

}  // namespace fernwick::test
