/*
 * Feeds JSON to ReadDeviceFile and checks the Simulation it returns, or the message of the
 * exception it throws. Good input comes from the example file or from literals in the tests; one
 * test also sends devices through DeviceStateJson and back. The refused files form a table, one
 * row per mistake, and share a single test body. No state passes between the tests: each parses
 * its own input.
 */
#include "sim/DeviceFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SimTestSupport.h"

namespace fernwick::sim {
namespace {

// Lets a literal stand in for a file; an exception from the reader passes through to the test.
Simulation Read(const std::string& json) {
    std::istringstream input(json);
    return ReadDeviceFile(input);
}

TEST(DeviceFileTest, ExampleHoldsTwoDevicesAndALegacyOne) {
    std::ifstream file(FERNWICK_SIM_EXAMPLE);
    ASSERT_TRUE(file) << FERNWICK_SIM_EXAMPLE;

    const Simulation simulation = ReadDeviceFile(file);

    // An ASSERT, since the lines below index the devices.
    ASSERT_EQ(simulation.devices.size(), 3U);
    const DeviceSettings& first = simulation.devices[0];
    EXPECT_EQ(first.kind, DeviceKind::NORMAL);
    EXPECT_EQ(first.mac, (MacAddress{0x00, 0x1A, 0x2B, 0x00, 0x01, 0x01}));
    // Addresses are held with the first octet in the highest byte: 0x0A4D0101 is 10.77.1.1.
    EXPECT_EQ(first.ip_address, 0x0A4D0101U);
    EXPECT_EQ(first.subnet_mask, 0xFFFF0000U);
    // 0x0004 is bit 2, beside the named flag and clear of bits 0 and 1, which the case
    // ExtraFlagsInTheirBits finds closed to extra flags.
    EXPECT_EQ(first.flags, FLAG_NETBIOS | 0x0004);
    EXPECT_EQ(first.password, "hall-a");
    const DeviceSettings& second = simulation.devices[1];
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "d" would become part of \xFC.
    EXPECT_EQ(second.location,
              "Halle B, S\xFC"
              "d");  // Windows-1252, as on the wire
    EXPECT_EQ(second.flags, FLAG_DHCP);
    EXPECT_EQ(second.route, ReplyRoute::BROADCAST);
    EXPECT_EQ(second.negotiations, 1U);
    EXPECT_EQ(simulation.devices[2].kind, DeviceKind::LEGACY);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(simulation.devices[i].source_address, 0x0A4D0101U + i);
    }
}

TEST(DeviceFileTest, FaultsOfTheFileAndOfADevice) {
    const Simulation simulation = Read(R"({
        "faults": {"duplicate": true, "delay_ms": 200},
        "devices": [{"mac": "00:1a:2b:3c:4d:5e", "faults": {"flood": 50, "silent": false}}]})");

    // The parentheses keep the preprocessor from splitting the braced list at its comma; a list
    // with one member does without them.
    EXPECT_EQ(simulation.faults, (Faults{.duplicate = true, .delay_ms = 200}));
    // The faults of the file are not merged into those of the device: neither the duplicate nor
    // the delay shows up here. A fault given as false equals one left out.
    EXPECT_EQ(simulation.devices[0].faults, Faults{.flood = 50});
}

TEST(DeviceFileTest, QuirksAndTheSeed) {
    const Simulation simulation = Read(R"({
        "seed": 4242, "faults": {"restart_ms": 4000},
        "devices": [{"mac": "00:1a:2b:3c:4d:5e",
                     "faults": {"lost_echo": true, "search_loss_percent": 100}}]})");

    EXPECT_EQ(simulation.seed, 4242U);
    EXPECT_EQ(simulation.faults, Faults{.restart_ms = 4000});
    EXPECT_EQ(simulation.devices[0].faults,
              (Faults{.lost_echo = true, .search_loss_percent = 100}));
}

TEST(DeviceFileTest, StateReadsBackAsTheSameDevices) {
    std::ifstream file(FERNWICK_SIM_EXAMPLE);
    const Simulation original = ReadDeviceFile(file);

    // Just the devices go through the state, not the faults or the seed of the whole file.
    const Simulation state = Read(DeviceStateJson(original.devices));

    ASSERT_EQ(state.devices.size(), original.devices.size());
    for (std::size_t i = 0; i < state.devices.size(); ++i) {
        DeviceSettings expected = original.devices[i];
        // Taken from a default object, because a device read without a password has the default
        // one.
        expected.password = DeviceSettings{}.password;  // never written out
        // The second example device starts with 1 negotiation and reads back with 0, so this field
        // is left out of the comparison in the same way.
        expected.negotiations = 0;
        EXPECT_EQ(state.devices[i], expected) << "device " << i + 1;
    }
}

struct BadFile {
    const char* name;
    const char* json;
    const char* message;  // a part of the error message
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, IsRefusedWithAMessageThatNamesTheFault) {
    // FAIL returns from the test when nothing is thrown. An exception of a type other than
    // std::runtime_error is not caught here and fails the test too.
    try {
        Read(GetParam().json);
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

// Several rows sit one step past a limit: port 65536, a name of 16 characters, a loss of 101
// percent (100 is accepted above). The extra flags 5 are bits 0 and 2, and bit 0 is enough to
// refuse them. Messages count devices from 1, so the second entry is "device 2".
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFile{"NotJson", "{", "not valid JSON"},
        BadFile{"NoDevices", R"({"devices": []})", "at least one device"},
        BadFile{"DeviceWithoutMac", R"({"devices": [{}]})", "device 1 has no \"mac\""},
        BadFile{"ShortMac", R"({"devices": [{"mac": "00:1A:2B:3C:4D"}]})", "\"mac\" must be six"},
        BadFile{"MisspeltKey", R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E", "locaton": "x"}]})",
                "unknown key \"locaton\""},
        BadFile{"BadAddressOfTheSecondDevice",
                R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E"}, {"mac": "00:1A:2B:3C:4D:5F",
                 "ip_address": "10.77.1.256"}]})",
                "device 2 \"ip_address\" must be an IPv4 address"},
        BadFile{"PortOutOfRange",
                R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E", "http_port": 65536}]})",
                "\"http_port\" must be a whole number from 0 to 65535"},
        BadFile{
            "NameTooLong",
            R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E", "netbios_name": "SIXTEEN-CHARS-XX"}]})",
            "longer than 15 characters"},
        BadFile{"TextWithoutWindows1252",
                R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E", "location": "日本"}]})",
                "Windows-1252"},
        BadFile{"ExtraFlagsInTheirBits",
                R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E", "extra_flags": 5}]})", "bits 0 and 1"},
        BadFile{"DhcpNotABoolean", R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E", "dhcp": 1}]})",
                "\"dhcp\" must be true or false"},
        BadFile{"UnknownFault",
                R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E", "faults": {"slient": true}}]})",
                "unknown fault"},
        BadFile{"FloodOutOfRange",
                R"({"faults": {"flood": 70000}, "devices": [{"mac": "00:1A:2B:3C:4D:5E"}]})",
                "\"faults\" has an unknown fault or an amount out of range"},
        BadFile{"BurstOutOfRange",
                R"({"faults": {"burst": 65536}, "devices": [{"mac": "00:1A:2B:3C:4D:5E"}]})",
                "\"faults\" has an unknown fault or an amount out of range"},
        BadFile{"SearchLossAboveAll",
                R"({"devices": [{"mac": "00:1A:2B:3C:4D:5E",
                 "faults": {"search_loss_percent": 101}}]})",
                "unknown fault or an amount out of range: \"search_loss_percent\""},
        BadFile{"SeedNotANumber", R"({"seed": "7", "devices": [{"mac": "00:1A:2B:3C:4D:5E"}]})",
                "\"seed\" must be a whole number"},
        BadFile{"MisspeltTopLevelKey", R"({"device": []})", "unknown key \"device\""}),
    test::CaseName());

}  // namespace
}  // namespace fernwick::sim
