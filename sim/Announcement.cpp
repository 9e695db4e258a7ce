/*
 * Builds an older device's answer by placing each value at its announcement offset.
 */
#include "sim/Announcement.h"

#include <algorithm>

#include "protocol/RecordLayout.h"
#include "protocol/TextField.h"

namespace fernwick::sim {

Datagram MakeAnnouncement(const MacAddress& mac, std::string_view location,
                          std::string_view description) {
    // The zero fill matters because WriteText leaves the bytes behind its NUL alone.
    Datagram announcement(ANNOUNCEMENT_SIZE, 0);
    announcement[ann::opcode.offset] = OP_SEARCH;
    std::copy(mac.begin(), mac.end(), announcement.data() + ann::mac.offset);
    WriteText(announcement, ann::location, location);
    WriteText(announcement, ann::description, description);
    return announcement;
}

}  // namespace fernwick::sim
