#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fernwick {

// The toolkit reads a number field into a buffer of 32 characters with its
// NUL: no more of its text than this is ever looked at.
inline constexpr std::size_t NUMBER_TEXT_LENGTH = 31;

// Reads an unsigned decimal number from the text of an edit field, as the
// Windows toolkit's dialog data exchange does:
//  - only the first NUMBER_TEXT_LENGTH characters are examined;
//  - leading spaces and tabs are skipped, and a "-" after them is refused;
//  - an optional "+" and the decimal digits that follow are converted; a
//    value too large for 32 bits becomes 4294967295;
//  - a result of 0 counts only when the first character after the blanks is
//    "0": so "", "   ", "+" and also "+0" are refused;
//  - only spaces and tabs may follow the digits.
// No value for a refused text. The range of the number is not checked here.
std::optional<std::uint32_t> ParseUnsignedText(std::string_view text);

}  // namespace fernwick
