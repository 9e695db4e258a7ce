/*
 * Checks the way of device texts out to CSV and back. DeviceCsv turns records into UTF-8 text,
 * ReadCsv splits that into rows, and ReadPlan with CheckPlan turns it into planned devices that
 * are compared with the records they came from. Two layers lie on top of each other: the
 * apostrophe that marks a spreadsheet cell and the quoting of CSV. Each has its own table of
 * cases, and the hostile texts then go through both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "commission/CheckPlan.h"
#include "commission/Csv.h"
#include "commission/DeviceCsv.h"
#include "commission/SpreadsheetText.h"

// Device lists written as CSV: the RFC 4180 form, the spreadsheet form of the
// devices' texts, and the round trip of every text byte through both.
namespace fernwick::test {
namespace {

const std::string HEADER =
    "mac,address,description,location,dhcp,ip_address,subnet_mask,gateway,dns,http_port,"
    "modbus_port,netbios,netbios_name,domain_name\r\n";

TEST(DeviceCsv, WritesTheHeaderThenOneRecordPerDeviceInListOrder) {
    DeviceEntry second = Found(2, "10.0.0.12");
    // Needs both conversions: the byte FC becomes C3 BC, and the quotes around Ost are doubled
    // within a field that is itself quoted.
    second.m_record.set_location(
        "Halle B, S\xFC"
        "d \"Ost\"");
    // With this value both the dhcp and the netbios cell read true; the first device has false in
    // both.
    second.m_record.set_flags(0x0003);
    second.m_record.set_http_port(8080);
    const DeviceList devices = {Found(1), second};

    EXPECT_EQ(DeviceCsv(devices),
              HEADER +
                  "00:1A:2B:00:00:01,10.0.0.9,Fernwick 198 gateway,Hall A,false,10.0.0.9,"
                  "255.255.255.0,10.0.0.1,10.0.0.1,80,502,false,GW-1,PLANT\r\n"
                  "00:1A:2B:00:00:02,10.0.0.12,Fernwick 198 gateway,"
                  "\"Halle B, S\xC3\xBC"
                  "d \"\"Ost\"\"\",true,10.0.0.12,"
                  "255.255.255.0,10.0.0.1,10.0.0.1,8080,502,true,GW-2,PLANT\r\n");
    // No devices still gives the header, so an empty list remains a readable file.
    EXPECT_EQ(DeviceCsv({}), HEADER);
}

TEST(DeviceCsv, ARestoreFileMarksTheDevicesThatShareTheirAddress) {
    const DeviceList devices = {Found(1, "192.168.1.100"), Found(2, "192.168.1.7"),
                                Found(3, "192.168.1.100")};
    const CsvDocument written = ReadCsv(RestoreCsv(devices));

    // The header counts as a row here, hence four rows for three devices, and the loop below
    // starts at 1.
    ASSERT_EQ(written.rows.size(), 4U);
    EXPECT_EQ(written.rows[0].fields.back(), "ip_address_shared");
    std::vector<std::string> marks;
    for (std::size_t i = 1; i < written.rows.size(); ++i) {
        marks.push_back(written.rows[i].fields.back());
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"true", "false", "true"}));
}

struct CellCase {
    const char* name;
    std::string text;
    std::string cell;
};

// GoogleTest finds this through the namespace of the type and prints the name; without it a
// failure would show the bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class SpreadsheetCell : public ::testing::TestWithParam<CellCase> {};

// Checks each case in both directions, so a mark that is added but not taken off again fails as
// well.
TEST_P(SpreadsheetCell, MarksWhatASpreadsheetWouldRunAndReadsItBack) {
    EXPECT_EQ(ToSpreadsheetCell(GetParam().text), GetParam().cell);
    EXPECT_EQ(FromSpreadsheetCell(GetParam().cell), GetParam().text);
}

// Only the first character decides: " =1" and "A=1+1, -2 @x" stay as they are. A leading
// apostrophe gets a second one, since reading takes one off: 'quoted' would otherwise come back
// without its first. The empty text becomes a lone apostrophe and a lone apostrophe becomes two,
// which keeps them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadsheetCell,
    ::testing::Values(CellCase{"Plain", "Hall A", "Hall A"},
                      CellCase{"Equals", "=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
                      CellCase{"Plus", "+1", "'+1"}, CellCase{"Minus", "-1", "'-1"},
                      CellCase{"At", "@SUM(A1)", "'@SUM(A1)"}, CellCase{"Tab", "\t=1", "'\t=1"},
                      CellCase{"CarriageReturn", "\r=1", "'\r=1"},
                      CellCase{"Apostrophe", "'quoted'", "''quoted'"},
                      CellCase{"LoneApostrophe", "'", "''"}, CellCase{"Empty", "", "'"},
                      CellCase{"MarksOnlyAtTheStart", "A=1+1, -2 @x", "A=1+1, -2 @x"},
                      CellCase{"LeadingBlank", " =1", " =1"}),
    [](const ::testing::TestParamInfo<CellCase>& c) { return std::string(c.param.name); });

// Each case a text of one of the device's text fields; the whole list is
// exported, read back as a plan and checked.
struct HostileText {
    PlanColumn column;
    std::string bytes;  // Windows-1252, as the device sent it
};

// Texts go in as raw bytes. A column without a case of its own lands in the location, so a new
// text column needs its case here.
void Put(DeviceRecord& record, const HostileText& text) {
    switch (text.column) {
        case PlanColumn::Description:
            return record.set_description(text.bytes);
        case PlanColumn::NetBiosName:
            return record.set_netbios_name(text.bytes);
        case PlanColumn::DomainName:
            return record.set_domain_name(text.bytes);
        default:
            return record.set_location(text.bytes);
    }
}

// Gives 31 texts: 17 chosen by hand, then the 255 byte values cut into 7 pieces, once as locations
// and once as descriptions. The tests number a device per text in a single byte, so the list has
// to stay below 256.
std::vector<HostileText> HostileTexts() {
    std::vector<HostileText> texts = {
        {PlanColumn::Location, "say \"hi\""},
        {PlanColumn::Location, "\"\""},
        {PlanColumn::Location, "a,b,,c"},
        {PlanColumn::Location, "line\r\nnext\rlast\n"},
        {PlanColumn::Location, "=1+1"},
        {PlanColumn::Location, "+49 30"},
        {PlanColumn::Location, "-"},
        {PlanColumn::Location, "@A1"},
        {PlanColumn::Location, "\tx"},
        {PlanColumn::Location, "\r"},
        {PlanColumn::Location, "'"},
        {PlanColumn::Location, ""},
        {PlanColumn::Location, " padded "},
        {PlanColumn::Description, "=cmd|' /C calc'!A0"},
        {PlanColumn::Description, "\"=1\",\r\n"},
        {PlanColumn::NetBiosName, "-GW,\"A\""},
        {PlanColumn::DomainName, "@PLANT\r\n"},
    };
    // Every byte a text can hold, 39 to a location.
    std::string all;
    // An int, because an 8-bit counter would wrap to 0 after 0xFF and the loop would not end.
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        all += static_cast<char>(byte);
    }
    // Six pieces of 39 bytes and a last one of 21, from 0xEB to 0xFF; substr stops at the end by
    // itself. The first piece, 0x01 to 0x27, holds tab, both line end characters, the double quote
    // and the apostrophe together.
    for (std::size_t at = 0; at < all.size(); at += 39) {
        texts.push_back({PlanColumn::Location, all.substr(at, 39)});
    }
    for (std::size_t at = 0; at < all.size(); at += 39) {
        texts.push_back({PlanColumn::Description, all.substr(at, 39)});
    }
    return texts;
}

// Throws std::bad_variant_access if the setting found does not hold a string.
const std::string& SettingText(const PlannedDevice& device, ConfigField field) {
    for (const PlanSetting& setting : device.settings) {
        if (setting.field == field) {
            return std::get<std::string>(setting.value);
        }
    }
    // Static, because a reference to it is returned. A setting that is missing thus fails the
    // comparison with a readable text.
    static const std::string none = "(not in the plan)";
    return none;
}

TEST(DeviceCsv, EveryTextComesBackByteForByteAndNoCellBeginsAFormula) {
    const std::vector<HostileText> texts = HostileTexts();
    DeviceList devices;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The index makes each MAC address its own; the devices are matched by position further
        // down and the MAC confirms it.
        DeviceEntry entry = Found(static_cast<std::uint8_t>(i + 1));
        Put(entry.m_record, texts[i]);
        devices.push_back(entry);
    }
    const std::string csv = DeviceCsv(devices);

    for (const CsvRow& row : ReadCsv(csv).rows) {
        for (const std::string& cell : row.fields) {
            // ReadCsv takes off the quoting but leaves the apostrophe, so these are the cells as a
            // spreadsheet would get them. "=1+1" has to appear here as "'=1+1".
            EXPECT_TRUE(cell.empty() ||
                        std::string_view("=+-@\t\r").find(cell[0]) == std::string_view::npos)
                << "line " << row.line << ": " << cell;
        }
    }
    const PlanCheck read = CheckPlan(ReadPlan(csv));
    // Compared with an empty list instead of asking for the size, so that a failure prints the
    // problems.
    EXPECT_EQ(Texts(read.problems), std::vector<std::string>{});
    // Must hold before the loop, which reads both lists by the same index.
    ASSERT_EQ(read.devices.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Adds the index to each failure, which leads back to the entry in HostileTexts().
        SCOPED_TRACE(i);
        const PlannedDevice& device = read.devices[i];
        const DeviceRecord& sent = devices[i].m_record;
        EXPECT_EQ(device.mac, sent.mac());
        EXPECT_EQ(device.description, sent.description());
        EXPECT_EQ(SettingText(device, ConfigField::Location), sent.location());
        EXPECT_EQ(SettingText(device, ConfigField::NetBiosName), sent.netbios_name());
        EXPECT_EQ(SettingText(device, ConfigField::DomainName), sent.domain_name());
    }
}

TEST(DeviceCsv, AnUnchangedExportAppliedSendsNothing) {
    DeviceList devices;
    for (const HostileText& text : HostileTexts()) {
        DeviceEntry entry = Found(static_cast<std::uint8_t>(devices.size() + 1));
        Put(entry.m_record, text);
        devices.push_back(entry);
    }
    // The export is planned against the very devices it was made from. A text altered on the way,
    // by a trimmed blank for instance, would turn up as a change and be sent to the device.
    for (const DevicePlan& device : PlanOf(DeviceCsv(devices), devices)) {
        EXPECT_EQ(device.changes, std::vector<FieldChange>{}) << device.planned.place;
        EXPECT_FALSE(NeedsConfiguration(device));
    }
}

struct CsvCase {
    const char* name;
    std::string text;
    // Each row is its starting line, counted from 1, and its fields.
    std::vector<CsvRow> rows;
    std::optional<CsvFault> fault;
};

void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvReading : public ::testing::TestWithParam<CsvCase> {};

// Rows are checked even where a fault is expected: those before it are kept.
TEST_P(CsvReading, ReadsRecordsAndPlacesThemByLine) {
    const CsvDocument document = ReadCsv(GetParam().text);
    EXPECT_EQ(document.rows, GetParam().rows);
    EXPECT_EQ(document.fault, GetParam().fault);
}

const std::string QUOTE_INSIDE = "a double quote inside a field that does not begin with one";

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReading,
    ::testing::Values(
        CsvCase{"CrLf", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}, {}},
        CsvCase{"LfAndCrAndNoLastEnd", "a\nb\rc", {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}}, {}},
        CsvCase{"EmptyFields", ",,\r\n", {{1, {"", "", ""}}}, {}},
        CsvCase{"BlankLinesAreNoRecords", "a\r\n\r\n\nb\r\n", {{1, {"a"}}, {4, {"b"}}}, {}},
        CsvCase{"QuotedSeparatorsAndQuotes",
                "\"a,b\",\"say \"\"hi\"\"\",\"\"\r\n",
                {{1, {"a,b", "say \"hi\"", ""}}},
                {}},
        CsvCase{"LineEndsInsideAQuotedFieldAreItsOwn",
                "\"1\r\n2\n3\r4\",x\r\nnext\r\n",
                {{1, {"1\r\n2\n3\r4", "x"}}, {5, {"next"}}},
                {}},
        CsvCase{"QuoteInsideAPlainField",
                "ok\r\nab\"c\r\nlater\r\n",
                {{1, {"ok"}}},
                CsvFault{2, QUOTE_INSIDE}},
        CsvCase{"UnclosedQuote",
                "ok\r\n\"never\r\nclosed\r\n",
                {{1, {"ok"}}},
                CsvFault{2, "a quoted field that is never closed"}},
        CsvCase{"MoreAfterTheClosingQuote",
                "\"a\r\nb\"c,d\r\n",
                {},
                CsvFault{2, "more after the double quote that closes a field"}}),
    [](const ::testing::TestParamInfo<CsvCase>& c) { return std::string(c.param.name); });

// A lone CR or LF is enough to need quotes; blanks at the ends and an empty field are not.
TEST(CsvField, QuotesOnlyWhatMustBeQuoted) {
    EXPECT_EQ(CsvRecord({"plain", " blank ", "a,b", "q\"", "cr\r", "lf\n", ""}),
              "plain, blank ,\"a,b\",\"q\"\"\",\"cr\r\",\"lf\n\",\r\n");
}

}  // namespace
}  // namespace fernwick::test
