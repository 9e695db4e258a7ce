#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fernwick {

// The columns every line of the help fits in: an 80-column console breaks
// a line that fills its last column on Windows, where the cursor wraps
// before the line's end is written.
inline constexpr std::size_t HELP_COLUMNS = 79;

// `text` with each of its lines filled into lines of at most `width`
// columns, broken between words only: a word longer than `width` stands
// alone on its line. An empty line stays, as between paragraphs; a line
// that begins with a space is kept as it is (an example laid out by hand).
// Columns are counted in UTF-8 characters; no line ends in a space.
std::string WrapParagraphs(std::string_view text, std::size_t width);

}  // namespace fernwick
