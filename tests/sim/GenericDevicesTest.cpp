/*
 * Checks that generated devices get consecutive addresses, MACs of their own and the common
 * settings passed in.
 */
#include "sim/GenericDevices.h"

#include <gtest/gtest.h>

#include <set>

#include "protocol/Ipv4Text.h"

namespace fernwick::sim {
namespace {

// The addresses netns-sandbox.sh --devices N puts on v0.
TEST(GenericDevicesTest, AnswerFromTheSandboxAddressesWithMacsOfTheirOwn) {
    // One more than 250 devices, the smallest count that reaches the next address block.
    const auto devices = MakeGenericDevices(251, {.password = "secret", .negotiations = 1});

    ASSERT_EQ(devices.size(), 251U);
    EXPECT_EQ(FormatIpv4(devices[0].ip_address), "10.77.1.1");
    // Each block holds hosts 1 to 250, so index 249 is the last in 10.77.1.x and index 250 starts
    // 10.77.2.x.
    EXPECT_EQ(FormatIpv4(devices[249].ip_address), "10.77.1.250");
    EXPECT_EQ(FormatIpv4(devices[250].ip_address), "10.77.2.1");
    std::set<MacAddress> macs;
    for (const auto& device : devices) {
        EXPECT_EQ(device.source_address, device.ip_address);
        EXPECT_EQ(device.password, "secret");
        EXPECT_EQ(device.negotiations, 1U);
        macs.insert(device.mac);
    }
    EXPECT_EQ(macs.size(), devices.size());
}

}  // namespace
}  // namespace fernwick::sim
