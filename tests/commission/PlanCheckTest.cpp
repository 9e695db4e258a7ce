#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "commission/CheckPlan.h"

// Every cell of a plan judged by the rules of its column, before anything is
// sent: the dialog's own rules and messages for the settings.
namespace fernwick::test {
namespace {

struct CellCase {
    const char* name;
    std::string column;
    std::string cell;
    std::optional<std::string> message;  // nothing: the cell passes
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(PlanCell, IsJudgedByItsFieldsRuleNamingLineAndColumn) {
    const CellCase& c = GetParam();
    const std::string csv = c.column == "mac"
                                ? "mac\r\n" + c.cell + "\r\n"
                                : "mac," + c.column + "\r\n00:1A:2B:00:00:01," + c.cell + "\r\n";
    const PlanCheck check = CheckPlan(ReadPlan(csv));
    std::vector<std::string> expected;
    if (c.message) {
        expected.push_back("line 2, column " + c.column + ": " + *c.message);
    }
    EXPECT_EQ(Texts(check.problems), expected);
}

const std::string ADDRESS = "Please enter an address of four numbers from 0 to 255 joined by dots.";
const std::string BOOLEAN = "Please enter true or false.";
const std::string CODE_PAGE = "Please enter only characters of the Windows-1252 code page.";
const std::string NUMBER = "Please enter a positive integer.";
const std::string RANGE = "Please enter an integer between 0 and 65535.";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanCell,
    ::testing::Values(CellCase{"Location39", "location", std::string(39, 'x'), std::nullopt},
                      CellCase{"Location40", "location", std::string(40, 'x'),
                               "Please enter no more than 39 characters."},
                      // A limit counts Windows-1252 bytes, not the UTF-8 of the file.
                      CellCase{"LocationOf39Umlauts", "location",
                               [] {
                                   std::string text;
                                   for (int i = 0; i < 39; ++i)
                                       text += "\xC3\xBC";
                                   return text;
                               }(),
                               std::nullopt},
                      CellCase{"LocationNotInTheCodePage", "location", "\xE2\x86\x92", CODE_PAGE},
                      CellCase{"LocationBadUtf8", "location", "\xFF", CODE_PAGE},
                      CellCase{"LocationWithNul", "location", std::string("Hall\0B", 6),
                               "Please enter a text without NUL characters."},
                      CellCase{"NetBiosName16", "netbios_name", std::string(16, 'N'),
                               "Please enter no more than 15 characters."},
                      CellCase{"DomainName15", "domain_name", std::string(15, 'd'), std::nullopt},
                      CellCase{"DomainName16", "domain_name", std::string(16, 'd'),
                               "Please enter no more than 15 characters."},
                      CellCase{"HttpPort", "http_port", "8080", std::nullopt},
                      CellCase{"HttpPortEmptyText", "http_port", "'", NUMBER},
                      CellCase{"HttpPortNegative", "http_port", "-1", NUMBER},
                      CellCase{"HttpPortTooLarge", "http_port", "65536", RANGE},
                      CellCase{"ModbusPortBlanksAndPlus", "modbus_port", " +502 ", std::nullopt},
                      CellCase{"ModbusPortLetters", "modbus_port", "502a", NUMBER},
                      CellCase{"IpAddress", "ip_address", "192.168.1.10", std::nullopt},
                      CellCase{"IpAddressThreeNumbers", "ip_address", "192.168.1", ADDRESS},
                      CellCase{"SubnetMaskLeadingZero", "subnet_mask", "255.255.255.000", ADDRESS},
                      CellCase{"GatewayOutOfRange", "gateway", "10.0.0.256", ADDRESS},
                      CellCase{"DnsZero", "dns", "0.0.0.0", std::nullopt},
                      CellCase{"DhcpAnyCase", "dhcp", "FALSE", std::nullopt},
                      CellCase{"DhcpOn", "dhcp", "on", BOOLEAN},
                      CellCase{"NetBiosTrue", "netbios", "True", std::nullopt},
                      CellCase{"NetBiosOne", "netbios", "1", BOOLEAN},
                      CellCase{"AddressDotted", "address", "10.0.0.9", std::nullopt},
                      CellCase{"AddressNamed", "address", "gateway.local", ADDRESS},
                      CellCase{"DescriptionNotInTheCodePage", "description", "\xE2\x86\x92",
                               CODE_PAGE},
                      CellCase{"SharedMark", "ip_address_shared", "true", std::nullopt},
                      CellCase{"SharedMarkYes", "ip_address_shared", "yes", BOOLEAN},
                      CellCase{"MacHyphens", "mac", "00-1a-2b-00-00-02", std::nullopt},
                      CellCase{"MacShort", "mac", "00:1A:2B:00:00",
                               "Please enter a MAC address of six pairs of "
                               "hexadecimal digits joined by colons."}),
    [](const ::testing::TestParamInfo<CellCase>& c) { return std::string(c.param.name); });

TEST(CheckPlan, ListsEveryProblemOfEveryRowInOrder) {
    const std::string csv =
        "mac,location,http_port,ip_address\r\n"
        "00:1A:2B:00:00:01,Hall A,80,10.0.0.5\r\n"
        ",Hall B,99999,10.0.0.6\r\n"
        "00:1a:2b:00:00:01," +
        std::string(40, 'x') +
        ",x,10.0.0\r\n"
        "00:1A:2B:00:00:03,Hall D,,\r\n"
        "00-1A-2B-00-00-03,Hall E,,\r\n";
    const PlanCheck check = CheckPlan(ReadPlan(csv));
    EXPECT_EQ(Texts(check.problems),
              (std::vector<std::string>{
                  "line 3, column mac: Please enter the device's MAC address.",
                  "line 3, column http_port: Please enter an integer between 0 and 65535.",
                  "line 4, column mac: The same MAC address as line 2.",
                  "line 4, column location: Please enter no more than 39 characters.",
                  "line 4, column ip_address: " + ADDRESS,
                  "line 4, column http_port: Please enter a positive integer.",
                  "line 6, column mac: The same MAC address as line 5.",
              }));
}

TEST(CheckPlan, ReadingProblemsComeFirstAndTheRowsReadAreCheckedToo) {
    const std::string csv = "mac,location\r\n00:1A:2B:00:00:01,\r\n,x\r\n\"open\r\n";
    EXPECT_EQ(Texts(CheckPlan(ReadPlan(csv)).problems),
              (std::vector<std::string>{
                  "line 4: Not read any further: a quoted field that is never closed.",
                  "line 3, column mac: Please enter the device's MAC address.",
              }));
}

TEST(CheckPlan, KeepsTheCellsGivenAsTheyAreTypedIntoTheirFields) {
    const PlanCheck check = CheckPlan(
        ReadPlan("mac,address,description,location,dhcp,ip_address,http_port,netbios_name,"
                 "ip_address_shared\r\n"
                 "00:1A:2B:00:00:01,10.0.0.9,Fernwick \xE2\x82\xAC,S\xC3\xBC"
                 "d,TRUE,10.0.0.5,0080,gw-a,"
                 "true\r\n"));
    ASSERT_EQ(Texts(check.problems), std::vector<std::string>{});
    ASSERT_EQ(check.devices.size(), 1U);
    const PlannedDevice expected{"line 2",
                                 Mac(1),
                                 {{ConfigField::Location, std::string("S\xFC"
                                                                      "d")},
                                  {ConfigField::UseDhcp, true},
                                  {ConfigField::IpAddress, std::uint32_t{0x0A000005}},
                                  {ConfigField::HttpPort, std::string("0080")},
                                  // upper-cased only where it enters its field
                                  {ConfigField::NetBiosName, std::string("gw-a")}},
                                 "10.0.0.9",
                                 "Fernwick \x80",
                                 true};
    EXPECT_EQ(check.devices[0], expected);
}

}  // namespace
}  // namespace fernwick::test
