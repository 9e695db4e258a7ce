/*
 * Sorts received datagrams into kinds, first by length, which selects one of two formats, and then
 * by content. The fixed-size spans passed on from the length switch let the later checks index
 * fields without testing bounds again.
 */
#include "protocol/Classify.h"

#include <algorithm>
#include <string_view>

#include "protocol/Checksum.h"
#include "protocol/LegacyAnnouncement.h"

namespace fernwick {
namespace {

// Older devices are known by the family name, case included.
constexpr std::string_view FAMILY_NAME = "Fernwick";

bool HasDeviceTag(std::span<const std::uint8_t, RECORD_SIZE> bytes) {
    // The tag and its NUL; bytes 298..301 are the device's own.
    const auto tag = bytes.subspan(rec::tag.offset, DEVICE_TAG.size() + 1);
    // Comparing the NUL as well refuses a longer tag that merely begins with DEVICE_TAG.
    return std::equal(DEVICE_TAG.begin(), DEVICE_TAG.end(), tag.begin()) && tag.back() == 0;
}

DatagramKind ClassifyRecord(std::span<const std::uint8_t, RECORD_SIZE> bytes) {
    if (!VerifyChecksum(bytes) || !HasDeviceTag(bytes)) {
        return DG_IGNORED;
    }
    // Both answers have the same length and tag, so the opcode alone tells them apart.
    switch (bytes[rec::opcode.offset]) {
        case OP_SEARCH:
            return DG_SEARCH_ANSWER;
        case OP_CONFIGURE:
            return DG_CONFIGURE_ANSWER;
        default:
            return DG_IGNORED;
    }
}

DatagramKind ClassifyAnnouncement(std::span<const std::uint8_t, ANNOUNCEMENT_SIZE> bytes) {
    const LegacyAnnouncement announcement(bytes);
    if (announcement.opcode() != OP_SEARCH) {
        return DG_IGNORED;
    }
    // The name may stand anywhere in the description, with other text before or after it.
    return announcement.description().find(FAMILY_NAME) != std::string::npos
               ? DG_LEGACY_ANNOUNCEMENT
               : DG_IGNORED;
}

}  // namespace

DatagramKind ClassifyDatagram(std::span<const std::uint8_t> datagram) {
    switch (datagram.size()) {
        case RECORD_SIZE:
            // first<N>() requires at least N bytes, which the case label guarantees.
            return ClassifyRecord(datagram.first<RECORD_SIZE>());
        case ANNOUNCEMENT_SIZE:
            return ClassifyAnnouncement(datagram.first<ANNOUNCEMENT_SIZE>());
        default:
            return DG_IGNORED;
    }
}

}  // namespace fernwick
