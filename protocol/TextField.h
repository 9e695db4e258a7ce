#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/RecordLayout.h"

// Texts on the wire are single-byte characters ended by a NUL inside their
// field. A read never runs past the field; a write stores the text and one NUL
// and leaves the bytes behind that NUL as they were, because devices keep
// their own data there.
namespace fernwick {

// The text of `field` within `bytes`: up to the first NUL, or the whole field
// when it holds none. A field that lies (partly) outside `bytes` yields what
// lies inside.
std::string ReadText(std::span<const std::uint8_t> bytes, Field field);

// Stores `text` and one NUL from the field's first byte. A text that would not
// leave room for the NUL is cut to the field's width less one.
void WriteText(std::span<std::uint8_t> bytes, Field field, std::string_view text);

}  // namespace fernwick
