/*
 * Decodes the fields of the older announcement from the viewed bytes at each call, returning
 * copies that may outlive the datagram.
 */
#include "protocol/LegacyAnnouncement.h"

#include <algorithm>

#include "protocol/TextField.h"

namespace fernwick {

MacAddress LegacyAnnouncement::mac() const {
    MacAddress value{};
    std::copy_n(m_bytes.begin() + ann::mac.offset, value.size(), value.begin());
    return value;
}

std::string LegacyAnnouncement::location() const {
    return ReadText(m_bytes, ann::location);
}

std::string LegacyAnnouncement::description() const {
    return ReadText(m_bytes, ann::description);
}

}  // namespace fernwick
