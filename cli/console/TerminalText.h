#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fernwick {

// A transcript made fit for a terminal. Its texts are bytes of the code page, and
// some of them come from the devices: outside input. The result is UTF-8; each
// CR LF becomes "\n"; every other control character (C0, DEL and C1, judged
// after the conversion) is written as "\x" and two lower-case hexadecimal
// digits, so that no device text can move the cursor or recolour the screen.
std::string TerminalText(std::string_view windows1252);

// The columns a terminal gives `utf8`: one for each character. (The texts
// shown are of Windows-1252, escapes included, none of them wide.)
std::size_t TerminalColumns(std::string_view utf8);

}  // namespace fernwick
