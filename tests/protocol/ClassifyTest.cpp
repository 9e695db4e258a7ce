/*
 * Feeds ClassifyDatagram() whole datagrams and checks the kind it gives. Records start from a
 * valid device answer and announcements from a block of spaces, so a case departs from an
 * acceptable datagram in the one point it names. The wrong lengths are plain zero bytes.
 */
#include "protocol/Classify.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "support/RecordBuilders.h"

namespace fernwick {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Restamping after the change keeps the checksum valid, so a rejection must come from the changed
// field. Cases about the checksum itself pass false, or the stamp would repair their damage.
Bytes Record(const std::function<void(DeviceRecord&)>& change, bool restamp = true) {
    DeviceRecord record = test::DeviceAnswer();
    change(record);
    if (restamp) {
        StampChecksum(record);
    }
    return {record.bytes().begin(), record.bytes().end()};
}

// The copy is not bounds-checked: at plus the description's length must stay within
// ANNOUNCEMENT_SIZE.
Bytes Announcement(std::uint8_t opcode, std::string_view description, std::size_t at = 98) {
    Bytes bytes(ANNOUNCEMENT_SIZE, 0x20);  // no NUL anywhere unless written
    bytes[0] = opcode;
    std::memcpy(bytes.data() + at, description.data(), description.size());
    return bytes;
}

struct Case {
    const char* name;
    Bytes datagram;
    DatagramKind expected;
};

// GoogleTest finds this by argument-dependent lookup and lists the name instead of the bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Classification : public testing::TestWithParam<Case> {};

TEST_P(Classification, GivesItsKind) {
    EXPECT_EQ(ClassifyDatagram(GetParam().datagram), GetParam().expected);
}

// Writes the raw field with no NUL added, so tag must not be longer than the field.
void SetTagBytes(DeviceRecord& r, std::string_view tag) {
    std::memcpy(r.bytes().data() + rec::tag.offset, tag.data(), tag.size());
}

// Position matters in the legacy cases. "Fernwick" at 130 fills bytes 130 to 137 and is found,
// while "Fernwic" at 131 ends at the same byte, one letter short. In "old Fernwick" the name
// starts at 102 and still counts, but behind a NUL it does not, since the text ends there.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, Classification,
    testing::Values(
        Case{"SearchAnswer", Record([](DeviceRecord&) {}), DG_SEARCH_ANSWER},
        Case{"ConfigureAnswer", Record([](DeviceRecord& r) { r.set_opcode(OP_CONFIGURE); }),
             DG_CONFIGURE_ANSWER},
        Case{"Opcode1", Record([](DeviceRecord& r) { r.set_opcode(1); }), DG_IGNORED},
        Case{"Opcode3", Record([](DeviceRecord& r) { r.set_opcode(3); }), DG_IGNORED},
        Case{"BadChecksum", Record([](DeviceRecord& r) { r.bytes()[303] ^= 0xFF; }, false),
             DG_IGNORED},
        Case{"ChecksumLowByteFirst",
             Record([](DeviceRecord& r) { std::swap(r.bytes()[302], r.bytes()[303]); }, false),
             DG_IGNORED},
        Case{"ToolTag", Record([](DeviceRecord& r) { r.set_tag(TOOL_TAG); }), DG_IGNORED},
        Case{"CapitalTag", Record([](DeviceRecord& r) { r.set_tag("Fernwick198"); }), DG_IGNORED},
        Case{"LongerTag", Record([](DeviceRecord& r) { r.set_tag("fernwick1980"); }), DG_IGNORED},
        Case{"TagWithoutNul", Record([](DeviceRecord& r) { SetTagBytes(r, "fernwick198xxxxx"); }),
             DG_IGNORED},
        Case{"AnyBytesBehindTheTag", Record([](DeviceRecord& r) {
                 // The explicit length of 16 keeps the embedded NUL and what follows: 11 letters
                 // and digits, the NUL and 4 more bytes. Without it the view would end at the NUL.
                 SetTagBytes(r, std::string_view("fernwick198\0\x01\x02\x03\x04", 16));
             }),
             DG_SEARCH_ANSWER},
        Case{"Empty", Bytes{}, DG_IGNORED}, Case{"Length137", Bytes(137, 0), DG_IGNORED},
        Case{"Length139", Bytes(139, 0), DG_IGNORED}, Case{"Length303", Bytes(303, 0), DG_IGNORED},
        Case{"Length305", Bytes(305, 0), DG_IGNORED},
        Case{"Legacy", Announcement(0, "Fernwick 110 legacy"), DG_LEGACY_ANNOUNCEMENT},
        Case{"LegacyNameInsideDescription", Announcement(0, "old Fernwick"),
             DG_LEGACY_ANNOUNCEMENT},
        Case{"LegacyOpcode2", Announcement(2, "Fernwick 110 legacy"), DG_IGNORED},
        Case{"LegacyLowerCase", Announcement(0, "fernwick 110 legacy"), DG_IGNORED},
        Case{"LegacyNameInLastBytes", Announcement(0, "Fernwick", 130), DG_LEGACY_ANNOUNCEMENT},
        Case{"LegacyNameCutByTheEnd", Announcement(0, "Fernwic", 131), DG_IGNORED},
        Case{"LegacyNameBehindNul", Announcement(0, std::string_view("x\0Fernwick", 10)),
             DG_IGNORED}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
}  // namespace fernwick
