#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fernwick {

// Reads an unsigned decimal number from the text of an edit field, as the
// Windows toolkit's dialog data exchange does:
//  - only the first 31 characters are examined;
//  - leading spaces and tabs are skipped, and a "-" after them is refused;
//  - an optional "+" and the decimal digits that follow are converted; a
//    value too large for 32 bits becomes 4294967295;
//  - a result of 0 counts only when the first character after the blanks is
//    "0": so "", "   ", "+" and also "+0" are refused;
//  - only spaces and tabs may follow the digits.
// No value for a refused text. The range of the number is not checked here.
std::optional<std::uint32_t> ParseUnsignedText(std::string_view text);

}  // namespace fernwick
