#pragma once

#include <string>
#include <string_view>

namespace fernwick {

// A transcript made fit for a terminal. Its texts are Windows-1252 bytes, and
// some of them come from the devices: outside input. The result is UTF-8; each
// CR LF becomes "\n"; every other control character (C0, DEL and C1, judged
// after the conversion) is written as "\x" and two lower-case hexadecimal
// digits, so that no device text can move the cursor or recolour the screen.
std::string TerminalText(std::string_view windows1252);

}  // namespace fernwick
