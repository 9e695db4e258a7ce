/*
 * Copies texts between strings and fixed fields of a datagram, checking each field against the
 * span's real size before touching a byte.
 */
#include "protocol/TextField.h"

#include <algorithm>

namespace fernwick {

std::string ReadText(std::span<const std::uint8_t> bytes, Field field) {
    if (field.offset >= bytes.size()) {
        return {};
    }
    const auto inside =
        bytes.subspan(field.offset, std::min(field.width, bytes.size() - field.offset));
    const auto end = std::find(inside.begin(), inside.end(), std::uint8_t{0});
    return {inside.begin(), end};
}

void WriteText(std::span<std::uint8_t> bytes, Field field, std::string_view text) {
    // Written so that no offset and width can wrap around the size check.
    if (field.width == 0 || field.offset > bytes.size() ||
        field.width > bytes.size() - field.offset) {
        // A field that does not fit whole is left untouched, not partly written.
        return;
    }
    // A 16-byte field takes 15 characters at most.
    const std::size_t length = std::min(text.size(), field.width - 1);
    std::copy_n(text.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(field.offset));
    bytes[field.offset + length] = 0;
}

}  // namespace fernwick
