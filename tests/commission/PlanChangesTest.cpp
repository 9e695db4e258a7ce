#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "commission/DevicePlan.h"

// A checked plan against the devices found: the record each device would be
// sent, and what it changes, as a dry run lists it.
namespace fernwick::test {
namespace {

struct ChangeCase {
    const char* name;
    std::string domain;  // the device's domain name
    std::string header;  // beside mac
    std::string cells;
    std::vector<FieldChange> changes;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PlanChanges, ListEveryFieldThatWouldChangeAndWhetherItIsSent) {
    const ChangeCase& c = GetParam();
    DeviceEntry device = Found(1);
    device.m_record.set_domain_name(c.domain);
    const auto plan =
        PlanOf("mac," + c.header + "\r\n00:1A:2B:00:00:01," + c.cells + "\r\n", {device});
    ASSERT_EQ(plan.size(), 1U);
    EXPECT_EQ(plan[0].changes, c.changes);
    const bool sent = std::any_of(c.changes.begin(), c.changes.end(),
                                  [](const FieldChange& change) { return change.sent; });
    EXPECT_EQ(NeedsConfiguration(plan[0]), sent);
}

// A device text that fills its field without a NUL.
DeviceEntry WithOverlongLocation(DeviceEntry entry) {
    auto& bytes = entry.m_record.bytes();
    std::fill_n(bytes.begin() + rec::location.offset, rec::location.width, 'L');
    return entry;
}

const FieldChange DOMAIN_UPPER{PlanColumn::DomainName, "plant", "PLANT", true};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanChanges,
    ::testing::Values(
        ChangeCase{"AllKept", "PLANT", "location", "", {}},
        ChangeCase{"AllAsTheyAre", "PLANT", "location,domain_name", "Hall A,PLANT", {}},
        // Beyond the plan: a name goes out as its field shows it, upper-cased.
        ChangeCase{"KeptLowerCaseGoesOutUpperCase", "plant", "location", "", {DOMAIN_UPPER}},
        ChangeCase{
            "GivenLowerCaseGoesOutUpperCase", "plant", "domain_name", "plant", {DOMAIN_UPPER}},
        ChangeCase{"Several",
                   "plant",
                   "location,dhcp,ip_address,http_port,netbios,netbios_name,domain_name",
                   "Hall C,true,10.0.0.21,8080,TRUE,gw-c,'",
                   {{PlanColumn::Location, "Hall A", "Hall C", true},
                    {PlanColumn::Dhcp, "false", "true", true},
                    {PlanColumn::IpAddress, "10.0.0.9", "10.0.0.21", true},
                    {PlanColumn::HttpPort, "80", "8080", true},
                    {PlanColumn::NetBios, "false", "true", true},
                    {PlanColumn::NetBiosName, "GW-1", "GW-C", true},
                    {PlanColumn::DomainName, "plant", "", true}}},
        ChangeCase{"PortAsTheDialogReadsIt", "PLANT", "http_port", " +0080", {}},
        // The device's own: reported, never sent.
        ChangeCase{"OwnAddressAndDescription",
                   "PLANT",
                   "address,description",
                   "10.0.0.44,Fernwick \xE2\x82\xAC",
                   {{PlanColumn::Address, "10.0.0.9", "10.0.0.44", false},
                    {PlanColumn::Description, "Fernwick 198 gateway", "Fernwick \x80", false}}}),
    [](const ::testing::TestParamInfo<ChangeCase>& c) { return std::string(c.param.name); });

TEST(MatchPlan, TheRecordToSendIsTheDialogsOnTheFoundDeviceWithTheUserName) {
    DeviceEntry device = Found(1);
    device.m_record.set_location(
        std::string_view("Hall A\0BCD", 10));  // bytes behind the NUL stay the device's
    device.m_record.set_user_name("admin");
    const auto plan = PlanOf("mac,location,subnet_mask\r\n00:1A:2B:00:00:01,Hall,255.255.0.0\r\n",
                             {device}, "service");
    ASSERT_EQ(plan.size(), 1U);

    DeviceEntry expected = device;
    expected.m_record.set_location("Hall");
    expected.m_record.set_subnet_mask(0xFFFF0000);
    expected.m_record.set_user_name("service");
    EXPECT_EQ(plan[0].configured, expected);
    EXPECT_EQ(plan[0].found, device);
    EXPECT_EQ(plan[0].configured.m_strPassword, "");
}

TEST(MatchPlan, ListsDevicesThatCannotBeConfiguredAndMatchesTheRest) {
    const DeviceList found = {Found(1), Found(2), WithOverlongLocation(Found(4)), Found(5)};
    const PlanCheck check =
        CheckPlan(ReadPlan("mac,location\r\n"
                           "00:1A:2B:00:00:01,\r\n"
                           "00:1A:2B:00:00:03,\r\n"
                           "00:1A:2B:00:00:07,\r\n"
                           "00:1A:2B:00:00:04,\r\n"
                           "00:1A:2B:00:00:05,Hall E\r\n"));
    ASSERT_EQ(check.problems, std::vector<PlanProblem>{});
    const std::vector<MacAddress> incompatible = {Mac(7)};

    const PlanOnSegment matched = MatchPlan(check.devices, found, incompatible, "");

    EXPECT_EQ(Texts(matched.problems),
              (std::vector<std::string>{
                  "line 3, column mac: 00:1A:2B:00:00:03 did not answer the search.",
                  "line 4, column mac: 00:1A:2B:00:00:07 is an older device, which cannot be "
                  "configured.",
                  "line 5, column location: The device's own text does not pass, and the plan "
                  "gives none in its place: Please enter no more than 39 characters.",
              }));
    ASSERT_EQ(matched.devices.size(), 2U);
    EXPECT_EQ(matched.devices[0].found, found[0]);
    EXPECT_EQ(matched.devices[1].found, found[3]);
}

TEST(MatchPlan, APlanThatReplacesTheDevicesOverlongTextPasses) {
    const auto plan =
        PlanOf("mac,location\r\n00:1A:2B:00:00:04,Hall D\r\n", {WithOverlongLocation(Found(4))});
    ASSERT_EQ(plan.size(), 1U);
    EXPECT_EQ(plan[0].configured.m_record.location(), "Hall D");
}

}  // namespace
}  // namespace fernwick::test
