#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "commission/ReadPlan.h"

// A plan file read into rows of cells, before any cell is judged: what each
// form gives, and what keeps a file from being a plan at all.
namespace fernwick::test {
namespace {

using Cells = std::vector<std::pair<PlanColumn, std::optional<std::string>>>;

// The cells of the row for the columns asked, in that order.
Cells Of(const PlanRow& row, const Cells& asked) {
    Cells cells;
    for (const auto& [column, expected] : asked) {
        cells.emplace_back(column, row.Cell(column));
    }
    return cells;
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> places;
    Cells first;  // the cells of the first row
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanReadingForms : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PlanReadingForms, GiveTheSameRowsOfCells) {
    const PlanReading reading = ReadPlan(GetParam().text);
    EXPECT_EQ(Texts(reading.problems), std::vector<std::string>{});
    std::vector<std::string> places;
    for (const PlanRow& row : reading.rows) {
        places.push_back(row.place);
    }
    EXPECT_EQ(places, GetParam().places);
    ASSERT_FALSE(reading.rows.empty());
    EXPECT_EQ(Of(reading.rows[0], GetParam().first), GetParam().first);
}

const std::string MAC1 = "00:1A:2B:00:00:01";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanReadingForms,
    ::testing::Values(
        ReadCase{"CsvAnySubsetInAnyOrder",
                 "location,mac\r\nHall C," + MAC1 + "\r\n\r\nHall D,00:1A:2B:00:00:02\r\n",
                 {"line 2", "line 4"},
                 {{PlanColumn::Mac, MAC1},
                  {PlanColumn::Location, "Hall C"},
                  {PlanColumn::IpAddress, std::nullopt}}},
        ReadCase{"CsvEmptyCellKeepsAndApostropheIsTheEmptyText",
                 "mac,location,netbios_name,domain_name\r\n" + MAC1 + ",,',''x\r\n",
                 {"line 2"},
                 {{PlanColumn::Location, std::nullopt},
                  {PlanColumn::NetBiosName, ""},
                  {PlanColumn::DomainName, "'x"}}},
        ReadCase{"CsvWithByteOrderMarkAsSpreadsheetsSaveIt",
                 "\xEF\xBB\xBFmac,dhcp\r\n" + MAC1 + ",TRUE\r\n",
                 {"line 2"},
                 {{PlanColumn::Mac, MAC1}, {PlanColumn::Dhcp, "TRUE"}}},
        ReadCase{"CsvRowsPlacedByTheLineTheyBeginOn",
                 "mac,location\r\n" + MAC1 + ",\"two\r\nlines\"\r\n00:1A:2B:00:00:02,x\r\n",
                 {"line 2", "line 4"},
                 {{PlanColumn::Location, "two\r\nlines"}}},
        ReadCase{"JsonOfTheSearch",
                 R"({"devices": [{"address": "10.0.0.9", "mac": ")" + MAC1 +
                     R"(", "location": "", "http_port": 80, "dhcp": false, "dns": null},
                                 {"mac": "00:1A:2B:00:00:02"}],
                     "incompatible_devices": [{"mac": "00:1A:2B:00:00:07"}]})",
                 {"device 1", "device 2"},
                 {{PlanColumn::Address, "10.0.0.9"},
                  {PlanColumn::Location, ""},
                  {PlanColumn::HttpPort, "80"},
                  {PlanColumn::Dhcp, "false"},
                  {PlanColumn::Dns, std::nullopt},
                  {PlanColumn::Gateway, std::nullopt}}},
        ReadCase{"JsonOfARestoreFile",
                 R"({"devices": [{"mac": ")" + MAC1 + R"(", "ip_address_shared": true}]})",
                 {"device 1"},
                 {{PlanColumn::IpAddressShared, "true"}}},
        ReadCase{"JsonNumbersAsWritten",
                 "\xEF\xBB\xBF\n {\"devices\": [{\"mac\": \"" + MAC1 +
                     "\", \"http_port\": -1, \"modbus_port\": 502.5}]}",
                 {"device 1"},
                 {{PlanColumn::HttpPort, "-1"}, {PlanColumn::ModbusPort, "502.5"}}}),
    [](const ::testing::TestParamInfo<ReadCase>& c) { return std::string(c.param.name); });

struct RefusedFile {
    const char* name;
    std::string text;
    std::vector<std::string> problems;
};

void PrintTo(const RefusedFile& c, std::ostream* os) {
    *os << c.name;
}

class PlanReadingRefusals : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(PlanReadingRefusals, ListEveryProblemOfTheFile) {
    EXPECT_EQ(Texts(ReadPlan(GetParam().text).problems), GetParam().problems);
}

const std::string COLUMNS =
    "mac, address, description, location, dhcp, ip_address, subnet_mask, gateway, dns, "
    "http_port, modbus_port, netbios, netbios_name, domain_name, ip_address_shared";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanReadingRefusals,
    ::testing::Values(
        RefusedFile{"Empty",
                    "",
                    {"line 1: The plan is empty: it needs a header row that "
                     "names its columns."}},
        RefusedFile{"NoHeaderRow",
                    MAC1 + ",Hall C\r\n",
                    {"line 1, column " + MAC1 +
                         ": No such column. The first row names the "
                         "columns, among " +
                         COLUMNS + ".",
                     "line 1, column Hall C: No such column. The first row names the columns, "
                     "among " +
                         COLUMNS + ".",
                     "line 1: No column mac: it says which device each row is for."}},
        RefusedFile{"ColumnTwiceAndAnEmptyName",
                    "mac,location,,location\r\n",
                    {"line 1, column 3: No such column. The first row names the columns, "
                     "among " +
                         COLUMNS + ".",
                     "line 1, column location: The column is named twice."}},
        RefusedFile{"RowsOfAnotherWidth",
                    "mac,location\r\n" + MAC1 + "\r\n" + MAC1 + ",a,b\r\n" + MAC1 + ",ok\r\n",
                    {"line 2: 1 cell, where the header names 2 columns.",
                     "line 3: 3 cells, where the header names 2 columns."}},
        RefusedFile{"BrokenQuoting",
                    "mac,location\r\n" + MAC1 + ",\"open\r\n",
                    {"line 2: Not read any further: a quoted field that is never closed."}},
        RefusedFile{"BrokenJson",
                    "{\"devices\": [",
                    {"the plan: It begins as JSON, but is no "
                     "JSON document."}},
        RefusedFile{"JsonOfAnotherShape",
                    "{\"device\": []}",
                    {"the plan: A JSON plan is an object whose member \"devices\" lists the "
                     "devices, as `fernwick search --format json` writes it."}},
        RefusedFile{
            "JsonDevicesOfAnotherShape",
            R"({"devices": [[], {"mac": ")" + MAC1 + R"(", "ip": "10.0.0.5", "location": ["a"]}]})",
            {"device 1: A device is an object of column names and values.",
             "device 2, column ip: No such column.",
             "device 2, column location: Please enter a text, a number, true or "
             "false."}}),
    [](const ::testing::TestParamInfo<RefusedFile>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace fernwick::test
