/*
 * Checks the path from found devices to the user's choice of one. SelectionLabel joins a record's
 * MAC, location and description into a text, SelectionLabels does so for a whole DeviceList, and
 * SortedChoiceList shows the texts sorted while each keeps the value it was added with. With
 * FromLabels that value is the label's index, which leads from a shown position back to the
 * device. ChoiceOfTypedText reaches a position from typed text instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/SelectionRules.h"
#include "dialogs/SortedChoiceList.h"
#include "dialogs/TypedChoice.h"

namespace fernwick {
namespace {

// Sets just the three fields a label is built from; the rest of the entry stays as default
// construction leaves it.
DeviceEntry Device(const MacAddress& mac, std::string_view location, std::string_view description) {
    DeviceEntry entry;
    entry.m_record.set_mac(mac);
    entry.m_record.set_location(location);
    entry.m_record.set_description(description);
    return entry;
}

TEST(SelectionLabel, JoinsMacLocationAndDescriptionAsTheRecordHoldsThem) {
    DeviceEntry entry = Device({0x00, 0x1A, 0x2B, 0xC0, 0xFE, 0x09}, "Hall A", "Fernwick FW-200");
    EXPECT_EQ(SelectionLabel(entry), "00:1A:2B:C0:FE:09 - Hall A - Fernwick FW-200");

    // Shortened text: the old characters behind its NUL are not part of it.
    entry.m_record.set_location("H");
    // A description filled to its whole width has no NUL and ends with the field.
    auto& bytes = entry.m_record.bytes();
    std::fill_n(bytes.begin() + rec::description.offset, rec::description.width, 'D');
    // A label that read on past the field's width would end in "DX" and fail the comparison below.
    bytes[rec::description.end()] = 'X';  // first byte of host_name
    const std::string full(rec::description.width, 'D');
    EXPECT_EQ(SelectionLabel(entry), "00:1A:2B:C0:FE:09 - H - " + full);
}

// The byte 0xE4 is "ä" in Windows-1252. Converted to UTF-8 it would become two bytes, and the
// comparison would fail.
TEST(SelectionLabel, KeepsWindows1252BytesUnconverted) {
    const DeviceEntry entry = Device({}, "Kr\xE4n", "Fernwick");
    EXPECT_EQ(SelectionLabel(entry), "00:00:00:00:00:00 - Kr\xE4n - Fernwick");
}

// MAC ...09 stays ahead of ...02 here: sorting at this stage would break the match between a
// label's index and its device.
TEST(SelectionLabels, OneLabelPerEntryInListOrder) {
    const DeviceList devices = {Device({0, 0, 0, 0, 0, 9}, "B", "x"),
                                Device({0, 0, 0, 0, 0, 2}, "A", "y")};
    EXPECT_EQ(SelectionLabels(devices),
              (std::vector<std::string>{"00:00:00:00:00:09 - B - x", "00:00:00:00:00:02 - A - y"}));
    EXPECT_TRUE(SelectionLabels({}).empty());
}

// Two devices handed over in list order; the list shows them in MAC order.
class TwoDeviceChoice : public ::testing::Test {
  protected:
    // Hall is added with index 0 and Yard with 1; sorted by MAC, Yard stands at position 0 and
    // Hall at 1, so position and index differ for both.
    SortedChoiceList list = SortedChoiceList::FromLabels(SelectionLabels({
        Device({0x00, 0x1A, 0x2B, 0x00, 0x00, 0x09}, "Hall", "Fernwick"),
        Device({0x00, 0x1A, 0x2B, 0x00, 0x00, 0x02}, "Yard", "Fernwick"),
    }));
};

TEST_F(TwoDeviceChoice, PreselectsTheFirstInSortedOrder) {
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.InitialPosition(), 0);
    EXPECT_EQ(list.Text(0), "00:1A:2B:00:00:02 - Yard - Fernwick");
    EXPECT_EQ(list.ValueAt(list.InitialPosition()), 1u);
}

TEST_F(TwoDeviceChoice, TheOtherPositionGivesTheFirstIndex) {
    EXPECT_EQ(list.Text(1), "00:1A:2B:00:00:09 - Hall - Fernwick");
    EXPECT_EQ(list.ValueAt(1), 0u);
}

// With two items, 2 is the first position past the end.
TEST_F(TwoDeviceChoice, NoSelectionOrAPositionOutsideGivesNoIndex) {
    for (const int position : {SortedChoiceList::NO_POSITION, -2, 2, 1000}) {
        EXPECT_EQ(list.ValueAt(position), std::nullopt) << position;
        EXPECT_EQ(list.Text(position), "") << position;
    }
}

TEST(SortedChoiceList, EmptyListHasNothingToPreselect) {
    const SortedChoiceList list = SortedChoiceList::FromLabels({});
    EXPECT_EQ(list.InitialPosition(), SortedChoiceList::NO_POSITION);
    EXPECT_EQ(list.ValueAt(0), std::nullopt);
}

struct Insertion {
    const char* name;
    std::vector<std::string> added;               // in order of adding, value i for the i-th
    std::vector<int> positions;                   // what each Add returned
    std::vector<std::size_t> values_by_position;  // item values from position 0 on, at the end
};

void PrintTo(const Insertion& c, std::ostream* os) {
    *os << c.name;
}

class SortedInsertion : public ::testing::TestWithParam<Insertion> {};

TEST_P(SortedInsertion, InsertsAtTheSortedPositionAndKeepsValues) {
    const Insertion& c = GetParam();
    SortedChoiceList list;
    std::vector<int> positions;
    for (std::size_t i = 0; i < c.added.size(); ++i) {
        // The position holds only at the time of adding, since a later text may push the item
        // down.
        positions.push_back(list.Add(c.added[i], i));
    }
    EXPECT_EQ(positions, c.positions);
    std::vector<std::size_t> values;
    for (int p = 0; p < list.Count(); ++p) {
        values.push_back(*list.ValueAt(p));
        // The value is also the index into the added texts, so this fails if a text and its value
        // part ways during an insertion.
        EXPECT_EQ(list.Text(p), c.added[values.back()]);
    }
    EXPECT_EQ(values, c.values_by_position);
}

// In IntoTheMiddle "a" goes to 0 and "c" to 1, then "b" takes 1 and pushes "c" to 2, so the values
// read 0, 2, 1. In PunctuationBeforeLetters "_" (0x5F) lies between "A" (0x41) and "a" (0x61):
// comparing upper-cased bytes would put it behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedInsertion,
    ::testing::Values(Insertion{"Ascending", {"a", "b", "c"}, {0, 1, 2}, {0, 1, 2}},
                      Insertion{"Descending", {"c", "b", "a"}, {0, 0, 0}, {2, 1, 0}},
                      Insertion{"IntoTheMiddle", {"a", "c", "b"}, {0, 1, 1}, {0, 2, 1}},
                      Insertion{"DigitsBeforeLetters", {"0F", "0A", "09"}, {0, 0, 0}, {2, 1, 0}},
                      Insertion{"PrefixFirst", {"ab", "a"}, {0, 0}, {1, 0}},
                      Insertion{"CaseIgnored", {"b", "A", "C"}, {0, 0, 2}, {1, 0, 2}},
                      Insertion{"EqualGoesBehind", {"Hall", "hall", "HALL"}, {0, 1, 2}, {0, 1, 2}},
                      Insertion{"AccentedCapitalsFold", {"\xE9t\xE9", "\xC9T\xC9"}, {0, 1}, {0, 1}},
                      Insertion{"PunctuationBeforeLetters", {"a", "_"}, {0, 0}, {1, 0}}),
    [](const ::testing::TestParamInfo<Insertion>& c) { return std::string(c.param.name); });

struct Typed {
    const char* typed;
    int position;  // -1: no item chosen
};

// "Lab" occurs inside an item but does not begin one, so it chooses nothing. 0xC4 and 0xE4 are one
// letter in two cases, and 0xA0, the no-break space of Windows-1252, counts as a blank.
TEST(ChoiceOfTypedText, TheItemItNamesOrTheOnlyOneItBegins) {
    const std::vector<std::string> items = {"00:1A:2B:00:00:02 - Lab - FW",
                                            "00:1A:2B:00:00:09 - Hall \xC4 - FW"};
    const Typed cases[] = {
        {"00:1a:2b:00:00:09 - hall \xE4 - fw", 1},   // a whole text, any case
        {" \t00:1A:2B:00:00:02 - Lab - FW\xA0", 0},  // blanks around it
        {"00:1a:2b:00:00:02", 0},                    // the beginning of one text only
        {"00:1A:2B:00:00:0", -1},                    // the beginning of both
        {"Lab", -1},
        {"", -1},
        {"   ", -1},
    };
    for (const Typed& c : cases) {
        EXPECT_EQ(ChoiceOfTypedText(items, c.typed), c.position) << c.typed;
    }
    EXPECT_EQ(ChoiceOfTypedText({}, "00"), SortedChoiceList::NO_POSITION);
}

}  // namespace
}  // namespace fernwick
