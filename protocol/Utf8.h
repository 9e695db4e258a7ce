#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

// A character of the Basic Multilingual Plane, where every code page's lie.
void AppendUtf8(std::string& out, char16_t character);

// Decodes the character at `pos` and moves `pos` past it; no value for bytes
// that are no valid UTF-8 (`pos` then stands somewhere after the first).
std::optional<char32_t> NextUtf8(std::string_view utf8, std::size_t& pos);

// A UTF-8 text of this computer's that a message shows (a word of the
// command line, the name of an interface): each control character becomes
// "\x" and two digits of its value, and so does each byte that is no part of
// a valid UTF-8 character. The rest, in UTF-8, stays as it is.
std::string EscapeUtf8Controls(std::string_view utf8);

}  // namespace fernwick
