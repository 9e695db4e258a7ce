#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "commission/DeviceCsv.h"
#include "commission/SegmentChecks.h"

// A plan against the segment before anything is sent: the devices found, the
// plan's own addresses, and what the link said of each new address.
namespace fernwick::test {
namespace {

const MacAddress STRANGER = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};

AddressProbe HeldBy(std::string_view address, const MacAddress& holder) {
    return {ParseIpv4(address).value(), AddressProbe::Answer::Held, holder, ""};
}

DeviceEntry WithDhcp(DeviceEntry entry) {
    entry.m_record.set_flag(FLAG_DHCP, true);
    return entry;
}

// A device whose record says another address than the one it answers from.
DeviceEntry Claiming(DeviceEntry entry, std::string_view address) {
    entry.m_record.set_ip_address(ParseIpv4(address).value());
    return entry;
}

const DeviceList SEGMENT = {Found(1, "10.0.0.11"), Found(2, "10.0.0.12"), Found(3, "10.0.0.13")};

struct SegmentCase {
    const char* name;
    DeviceList found;
    std::string plan;
    std::vector<AddressProbe> probes;  // every other address to probe is free
    std::vector<std::string> problems;
    std::vector<std::string> notices;
};

void PrintTo(const SegmentCase& c, std::ostream* os) {
    *os << c.name;
}

class SegmentChecks : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentChecks, ListEveryProblemOfThePlanOnTheSegment) {
    const SegmentCase& c = GetParam();
    const std::vector<DevicePlan> plan = PlanOf(c.plan, c.found);
    std::vector<AddressProbe> probes = c.probes;
    for (const std::uint32_t address : AddressesToProbe(plan)) {
        if (std::none_of(probes.begin(), probes.end(),
                         [address](const AddressProbe& p) { return p.address == address; })) {
            probes.push_back({address, AddressProbe::Answer::Free, {}, ""});
        }
    }
    const SegmentCheck check = CheckSegment(plan, c.found, probes);
    EXPECT_EQ(Texts(check.problems), c.problems);
    EXPECT_EQ(Texts(check.notices), c.notices);
}

const std::string IP = "mac,ip_address\r\n";
const std::string A = "00:1A:2B:00:00:01";
const std::string B = "00:1A:2B:00:00:02";
const std::string C = "00:1A:2B:00:00:03";
const std::string D = "00:1A:2B:00:00:04";
const std::string HELD_BY_C =
    "The IP address 10.0.0.13 is held by 00:1A:2B:00:00:03 (answering from 10.0.0.13), which "
    "keeps it.";
const std::string RESTORE = "mac,ip_address,ip_address_shared\r\n";
// Three devices that came from the factory at 10.0.0.100, as the plan left them.
const DeviceList COMMISSIONED = {Found(1, "10.0.0.21"), Found(2, "10.0.0.22"),
                                 Found(3, "10.0.0.23")};

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentChecks,
    ::testing::Values(
        SegmentCase{"AFreeNewAddress", SEGMENT, IP + A + ",10.0.0.21\r\n", {}, {}, {}},
        SegmentCase{"OneAddressForTwoDevices",
                    SEGMENT,
                    IP + A + ",10.0.0.21\r\n" + B + ",10.0.0.21\r\n",
                    {},
                    {"line 2, column ip_address: The IP address 10.0.0.21 is planned for line 3 "
                     "too.",
                     "line 3, column ip_address: The IP address 10.0.0.21 is planned for line 2 "
                     "too."},
                    {}},
        SegmentCase{"HeldByADeviceOutsideThePlan",
                    SEGMENT,
                    IP + A + ",10.0.0.13\r\n",
                    {},
                    {"line 2, column ip_address: " + HELD_BY_C},
                    {}},
        SegmentCase{"HeldByAPlannedDeviceThatKeepsIt",
                    SEGMENT,
                    "mac,ip_address,location\r\n" + A + ",10.0.0.13,\r\n" + C + ",,Hall C\r\n",
                    {},
                    {"line 2, column ip_address: " + HELD_BY_C},
                    {}},
        SegmentCase{"HeldByTheAddressADeviceAnswersFrom",
                    {Found(1, "10.0.0.11"), Claiming(Found(3, "10.0.0.13"), "10.0.0.50")},
                    IP + A + ",10.0.0.13\r\n",
                    {},
                    {"line 2, column ip_address: " + HELD_BY_C},
                    {}},
        SegmentCase{"TwoDevicesSwapped",
                    SEGMENT,
                    IP + A + ",10.0.0.12\r\n" + B + ",10.0.0.11\r\n",
                    {HeldBy("10.0.0.12", Mac(2)), HeldBy("10.0.0.11", Mac(1))},
                    {},
                    {}},
        SegmentCase{"TheHolderTurnsToDhcp",
                    SEGMENT,
                    "mac,ip_address,dhcp\r\n" + A + ",10.0.0.12,\r\n" + B + ",,true\r\n",
                    {},
                    {},
                    {}},
        SegmentCase{"HeldByAHostOnTheLink",
                    SEGMENT,
                    IP + A + ",10.0.0.21\r\n",
                    {HeldBy("10.0.0.21", STRANGER)},
                    {"line 2, column ip_address: The IP address 10.0.0.21 is in use by a host on "
                     "the link, 52:54:00:12:34:56."},
                    {}},
        SegmentCase{"TheLinkAnswersForTheDeviceItself",
                    {WithDhcp(Found(1, "10.0.0.21"))},
                    "mac,dhcp\r\n" + A + ",false\r\n",
                    {HeldBy("10.0.0.21", Mac(1))},
                    {},
                    {}},
        SegmentCase{"TheLinkAnswersForADeviceThatKeepsAnotherAddress",
                    SEGMENT,
                    IP + A + ",10.0.0.21\r\n",
                    {HeldBy("10.0.0.21", Mac(3))},
                    {"line 2, column ip_address: The IP address 10.0.0.21 is held by "
                     "00:1A:2B:00:00:03 (answering from 10.0.0.13), which keeps it."},
                    {}},
        SegmentCase{"NotOnALinkOfThisPc",
                    SEGMENT,
                    "mac,ip_address,gateway\r\n" + A + ",10.9.0.21,10.9.0.1\r\n",
                    {{0x0A090015, AddressProbe::Answer::NotProbed, {}, "not on a link of this PC"}},
                    {},
                    {"line 2, column ip_address: The IP address 10.9.0.21 could not be probed: "
                     "not on a link of this PC."}},
        SegmentCase{"GatewayOutsideTheSubnet",
                    SEGMENT,
                    "mac,gateway\r\n" + A + ",10.0.1.1\r\n",
                    {},
                    {"line 2, column gateway: The gateway 10.0.1.1 lies outside the subnet of "
                     "10.0.0.11 with the mask 255.255.255.0."},
                    {}},
        SegmentCase{"AMaskThatLeavesTheGatewayOutside",
                    SEGMENT,
                    "mac,ip_address,subnet_mask\r\n" + A + ",10.0.0.200,255.255.255.128\r\n",
                    {},
                    {"line 2, column gateway: The gateway 10.0.0.1 lies outside the subnet of "
                     "10.0.0.200 with the mask 255.255.255.128."},
                    {}},
        SegmentCase{"NoGateway", SEGMENT, "mac,gateway\r\n" + A + ",0.0.0.0\r\n", {}, {}, {}},
        SegmentCase{"NetworkAddress",
                    SEGMENT,
                    IP + A + ",10.0.0.0\r\n",
                    {},
                    {"line 2, column ip_address: The IP address 10.0.0.0 is the network address "
                     "of its subnet with the mask 255.255.255.0."},
                    {}},
        SegmentCase{"BroadcastAddress",
                    SEGMENT,
                    IP + A + ",10.0.0.255\r\n",
                    {},
                    {"line 2, column ip_address: The IP address 10.0.0.255 is the broadcast "
                     "address of its subnet with the mask 255.255.255.0."},
                    {}},
        SegmentCase{
            "ASubnetOfTwoHasNeither",
            SEGMENT,
            "mac,ip_address,subnet_mask,gateway\r\n" + A + ",10.0.0.0,255.255.255.254,10.0.0.1\r\n",
            {},
            {},
            {}},
        SegmentCase{"DevicesOnDhcpAreNotChecked",
                    SEGMENT,
                    "mac,dhcp,ip_address,gateway\r\n" + A + ",true,0.0.0.0,10.9.9.9\r\n" + B +
                        ",true,0.0.0.0,10.9.9.9\r\n",
                    {},
                    {},
                    {}},
        // Putting back devices that shared one address when the file was written.
        SegmentCase{"RestoreOfDevicesThatSharedAnAddress",
                    COMMISSIONED,
                    RESTORE + A + ",10.0.0.100,true\r\n" + B + ",10.0.0.100,true\r\n" + C +
                        ",10.0.0.100,true\r\n",
                    {HeldBy("10.0.0.100", Mac(2))},
                    {},
                    {}},
        SegmentCase{"RestoreBesideADeviceThatStillHasTheAddress",
                    {Found(1, "10.0.0.21"), Found(2, "10.0.0.100")},
                    RESTORE + A + ",10.0.0.100,true\r\n" + B + ",10.0.0.100,true\r\n",
                    {},
                    {},
                    {}},
        SegmentCase{"RestoreBesideADeviceOutsideTheFile",
                    {Found(1, "10.0.0.21"), Found(4, "10.0.0.100")},
                    RESTORE + A + ",10.0.0.100,true\r\n",
                    {},
                    {"line 2, column ip_address: The IP address 10.0.0.100 is held by "
                     "00:1A:2B:00:00:04 (answering from 10.0.0.100), which keeps it."},
                    {}},
        SegmentCase{"RestoreBesideAHostOnTheLink",
                    COMMISSIONED,
                    RESTORE + A + ",10.0.0.100,true\r\n",
                    {HeldBy("10.0.0.100", STRANGER)},
                    {"line 2, column ip_address: The IP address 10.0.0.100 is in use by a host "
                     "on the link, 52:54:00:12:34:56."},
                    {}},
        SegmentCase{"RestoreWithADeviceThatDidNotShare",
                    COMMISSIONED,
                    RESTORE + A + ",10.0.0.100,true\r\n" + B + ",10.0.0.100,true\r\n" + C +
                        ",10.0.0.100,false\r\n",
                    {},
                    {"line 2, column ip_address: The IP address 10.0.0.100 is planned for line 4 "
                     "too.",
                     "line 3, column ip_address: The IP address 10.0.0.100 is planned for line 4 "
                     "too.",
                     "line 4, column ip_address: The IP address 10.0.0.100 is planned for line "
                     "2, line 3 too."},
                    {}}),
    [](const ::testing::TestParamInfo<SegmentCase>& c) { return std::string(c.param.name); });

TEST(CheckSegment, AnAddressNoProbeAnsweredForIsSaidToBeUnprobed) {
    const auto plan = PlanOf(IP + A + ",10.0.0.21\r\n", SEGMENT);
    const SegmentCheck check = CheckSegment(plan, SEGMENT, {});
    EXPECT_EQ(Texts(check.problems), std::vector<std::string>{});
    EXPECT_EQ(Texts(check.notices),
              std::vector<std::string>{"line 2, column ip_address: The IP address 10.0.0.21 "
                                       "could not be probed: no probe was made."});
}

// Devices fresh from the factory share one address; they are commissioned,
// and later put back from the restore file written before the first change.
TEST(CheckSegment, ARestoreFilePutsFactoryDevicesBackAsTheyWere) {
    DeviceList factory;
    DeviceList commissioned;
    for (std::uint8_t i = 1; i <= 3; ++i) {
        factory.push_back(Found(i, "10.0.0.100"));
        DeviceEntry moved = Found(i, "10.0.0.2" + std::to_string(i));
        moved.m_record.set_location("Cabinet " + std::to_string(i));
        commissioned.push_back(moved);
    }
    factory[1].m_record.set_location("");      // an empty text comes back empty
    factory.push_back(Found(4, "10.0.0.14"));  // not in the file: keeps its own

    const DeviceList restored(factory.begin(), factory.end() - 1);
    const auto plan = PlanOf(RestoreCsv(restored), commissioned);
    const SegmentCheck check =
        CheckSegment(plan, commissioned, std::vector{HeldBy("10.0.0.100", STRANGER)});

    // Only the stranger stands in the way: the devices may share again.
    EXPECT_EQ(Texts(check.problems),
              (std::vector<std::string>{
                  "line 2, column ip_address: The IP address 10.0.0.100 is in use by a host on "
                  "the link, 52:54:00:12:34:56.",
                  "line 3, column ip_address: The IP address 10.0.0.100 is in use by a host on "
                  "the link, 52:54:00:12:34:56.",
                  "line 4, column ip_address: The IP address 10.0.0.100 is in use by a host on "
                  "the link, 52:54:00:12:34:56."}));
    ASSERT_EQ(plan.size(), 3U);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        for (const PlanColumn column : SettingColumns()) {
            EXPECT_EQ(ColumnValue(plan[i].configured, column), ColumnValue(restored[i], column))
                << ColumnName(column);
        }
    }
    DeviceList withStranger = commissioned;
    withStranger.push_back(factory.back());
    withStranger.back().m_strAddress = "10.0.0.100";  // a device outside the file took it
    EXPECT_EQ(
        CheckSegment(PlanOf(RestoreCsv(restored), withStranger), withStranger, {}).problems.size(),
        3U);
}

TEST(AddressesToProbe, AreTheNewStaticAddressesEachOnce) {
    const DeviceList found = {Found(1, "10.0.0.11"), Found(2, "10.0.0.12"),
                              WithDhcp(Found(3, "10.0.0.13")), Found(4, "10.0.0.14")};
    const auto plan = PlanOf("mac,ip_address,dhcp,location\r\n" + A + ",10.0.0.31,,\r\n" + B +
                                 ",10.0.0.21,,\r\n" + C + ",,false,\r\n" + D +
                                 ",10.0.0.21,true,\r\n" + "00:1A:2B:00:00:05,10.0.0.31,,\r\n",
                             {found[0], found[1], found[2], found[3], Found(5, "10.0.0.15")});
    EXPECT_EQ(AddressesToProbe(plan),
              (std::vector<std::uint32_t>{0x0A00000D, 0x0A000015, 0x0A00001F}));
}

}  // namespace
}  // namespace fernwick::test
