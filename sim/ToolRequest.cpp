#include "sim/ToolRequest.h"

#include "protocol/Checksum.h"
#include "protocol/RecordLayout.h"
#include "protocol/TextField.h"

namespace fernwick::sim {

bool IsToolRequest(std::span<const std::uint8_t> datagram) {
    if (datagram.size() != RECORD_SIZE) {
        return false;
    }
    // The tool tag fills the field with its NUL: a text read equal to it
    // leaves no room for a further character.
    return VerifyChecksum(datagram.first<RECORD_SIZE>()) &&
           ReadText(datagram, rec::tag) == TOOL_TAG;
}

}  // namespace fernwick::sim
