#pragma once

#include <string>
#include <string_view>

namespace fernwick::sim {

// A text from the network (bytes of the code page) as the log shows it: in UTF-8,
// with every control character (C0, DEL, C1) written as \xNN and a backslash
// as \\, so that a request can neither drive the terminal nor forge a line.
std::string LogText(std::string_view wireText);

}  // namespace fernwick::sim
