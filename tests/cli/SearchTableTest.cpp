#include <gtest/gtest.h>

#include <sstream>

#include "ScriptedDevices.h"
#include "cli/commands/Commands.h"
#include "protocol/TextCodePage.h"

namespace fernwick::test {
namespace {

class SearchTableTest : public testing::Test {
  protected:
    ExitStatus Search(std::optional<std::size_t> columns = std::nullopt) {
        return RunSearch(devices.socket, devices.Pace(),
                         {OutputFormat::Table, quiet, out, err, columns});
    }

    ScriptedDevices devices;
    NoExplanation quiet;
    // Kept apart from err, so a test can tell the table from anything said beside it.
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SearchTableTest, OneAlignedLinePerDeviceTheIncompatibleOnesMarkedAndNothingElse) {
    DeviceRecord second = FoundRecord(2,
                                      "Halle B, S\xFC"
                                      "d");
    second.set_flags(FLAG_NETBIOS);
    StampChecksum(second);
    devices.Add(FoundRecord(1), "10.77.1.1");
    // The older device is added between the two others but listed after them. Its ESC is printed
    // as the four characters \x1b, which makes the location 11 wide; "Halle B, Süd" with 12 sets
    // the column, and two spaces follow.
    devices.Add(Announcement(7, "Yard\x1B[2J"), "10.77.1.3");
    devices.Add(second, "10.77.1.12");
    EXPECT_EQ(Search(), EXIT_OK);
    // Columns count characters, not bytes: the ü of Süd takes one, as does
    // each character of the escape that stands for ESC. The alignment is
    // what is under test, so the lines stay whole:
    // clang-format off
    EXPECT_EQ(out.str(),
        "ADDRESS     MAC                DESCRIPTION                 LOCATION      IP ADDRESS    DHCP\n"
        "10.77.1.1   00:1A:2B:00:00:01  Fernwick 198 gateway        Hall A        10.77.1.1     on\n"
        "10.77.1.12  00:1A:2B:00:00:02  Fernwick 198 gateway        Halle B, Süd  10.77.1.1     off\n"
        "10.77.1.3   00:1A:2B:00:00:07  Fernwick 100 serial server  Yard\\x1b[2J   incompatible  -\n");
    // clang-format on
    EXPECT_EQ(err.str(), "");
}

// A Thai vowel or tone mark sits on the letter before it and takes no column:
// "กิ่ง" is four characters in two columns.
TEST_F(SearchTableTest, CombiningMarksTakeNoColumn) {
    UseTextCodePage(*CodePage::Find(874));
    devices.Add(FoundRecord(1), "10.77.1.1");
    devices.Add(FoundRecord(2, "Hall \xA1\xD4\xE8\xA7\xA1\xD4\xE8\xA7\xA1\xD4\xE8\xA7"),
                "10.77.1.12");
    EXPECT_EQ(Search(), EXIT_OK);
    UseTextCodePage(CodePage::Western());
    // clang-format off
    EXPECT_EQ(out.str(),
        "ADDRESS     MAC                DESCRIPTION           LOCATION     IP ADDRESS  DHCP\n"
        "10.77.1.1   00:1A:2B:00:00:01  Fernwick 198 gateway  Hall A       10.77.1.1   on\n"
        "10.77.1.12  00:1A:2B:00:00:02  Fernwick 198 gateway  Hall กิ่งกิ่งกิ่ง  10.77.1.1   on\n");
    // clang-format on
}

TEST_F(SearchTableTest, WithNothingFoundOnlyTheHeadingAndTheExitStatusSayIt) {
    EXPECT_EQ(Search(), EXIT_NONE_ANSWERED);
    // Without rows, each column is as wide as its heading.
    EXPECT_EQ(out.str(), "ADDRESS  MAC  DESCRIPTION  LOCATION  IP ADDRESS  DHCP\n");
}

TEST_F(SearchTableTest, EveryControlCharacterOfADeviceIsEscaped) {
    DeviceRecord record = FoundRecord(1, "\x7F\x81\x9B|\x80");
    record.set_description("Fernwick\r\n\t");
    StampChecksum(record);
    devices.Add(record, "10.77.1.1");
    Search();
    // Drops the heading line. A raw line feed from the description would split the row and show up
    // in the comparison.
    const std::string line = out.str().substr(out.str().find('\n') + 1);
    EXPECT_EQ(line,
              "10.77.1.1  00:1A:2B:00:00:01  Fernwick\\x0d\\x0a\\x09  \\x7f\\x81›|€  "
              "10.77.1.1   on\n");
}

// On a terminal the table fits its columns: the wider of the device texts
// gives way first, down to its heading, and a text cut ends in "…". Where it
// fits already, or goes to a file, it is as wide as its texts.
TEST(SearchTableOnATerminal, TheDeviceTextsGiveWayUntilTheLineFits) {
    const struct {
        std::optional<std::size_t> columns;
        const char* table;
    } cases[] = {
        // clang-format off
        {std::nullopt,
         "ADDRESS     MAC                DESCRIPTION                 LOCATION      IP ADDRESS    DHCP\n"
         "10.77.1.12  00:1A:2B:00:00:02  Fernwick 198 gateway        Halle B, Süd  10.77.1.1     on\n"
         "10.77.1.1   00:1A:2B:00:00:01  Fernwick 100 serial server  Yard\\x1b[2J   incompatible  -\n"},
        {91,
         "ADDRESS     MAC                DESCRIPTION                 LOCATION      IP ADDRESS    DHCP\n"
         "10.77.1.12  00:1A:2B:00:00:02  Fernwick 198 gateway        Halle B, Süd  10.77.1.1     on\n"
         "10.77.1.1   00:1A:2B:00:00:01  Fernwick 100 serial server  Yard\\x1b[2J   incompatible  -\n"},
        {80,
         "ADDRESS     MAC                DESCRIPTION      LOCATION      IP ADDRESS    DHCP\n"
         "10.77.1.12  00:1A:2B:00:00:02  Fernwick 198 g…  Halle B, Süd  10.77.1.1     on\n"
         "10.77.1.1   00:1A:2B:00:00:01  Fernwick 100 s…  Yard\\x1b[2J   incompatible  -\n"},
        // The wider of the two gives way, then each in turn.
        {75,
         "ADDRESS     MAC                DESCRIPTION  LOCATION     IP ADDRESS    DHCP\n"
         "10.77.1.12  00:1A:2B:00:00:02  Fernwick 1…  Halle B, S…  10.77.1.1     on\n"
         "10.77.1.1   00:1A:2B:00:00:01  Fernwick 1…  Yard\\x1b[2J  incompatible  -\n"},
        // No narrower than the headings, however narrow the terminal.
        {40,
         "ADDRESS     MAC                DESCRIPTION  LOCATION  IP ADDRESS    DHCP\n"
         "10.77.1.12  00:1A:2B:00:00:02  Fernwick 1…  Halle B…  10.77.1.1     on\n"
         "10.77.1.1   00:1A:2B:00:00:01  Fernwick 1…  Yard\\x1…  incompatible  -\n"},
        // clang-format on
    };
    for (const auto& c : cases) {
        ScriptedDevices devices;
        devices.Add(Announcement(1, "Yard\x1B[2J"), "10.77.1.1");
        devices.Add(FoundRecord(2,
                                "Halle B, S\xFC"
                                "d"),
                    "10.77.1.12");
        NoExplanation quiet;
        std::ostringstream out;
        std::ostringstream err;
        RunSearch(devices.socket, devices.Pace(),
                  {OutputFormat::Table, quiet, out, err, c.columns});
        EXPECT_EQ(out.str(), c.table) << (c.columns ? *c.columns : 0);
    }
}

}  // namespace
}  // namespace fernwick::test
