#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The devices' texts are single-byte characters of the Windows-1252 code page.
// These convert between those bytes and Unicode.
namespace fernwick {

char32_t FromWindows1252(std::uint8_t byte);
// No value for a character that has no Windows-1252 byte.
std::optional<std::uint8_t> ToWindows1252(char32_t character);

// The letter's other case, where Windows-1252 has it: ASCII, the Latin-1
// letters (not the signs x and ÷ among them), and Š Œ Ž Ÿ, whose pairs lie in
// 0x80..0x9F. Every other byte, ß and µ included, stays as it is.
std::uint8_t Windows1252Upper(std::uint8_t byte);
std::uint8_t Windows1252Lower(std::uint8_t byte);

// The one escaping of texts from the network, for every place that shows
// them: each control character (C0, DEL, and the C1 controls that the five
// unassigned bytes stand for) becomes "\x" and two lower-case hexadecimal
// digits, so that no such text can break a line, move a cursor or recolour a
// screen. Everything else, a backslash included, stays as it is. The result
// is Windows-1252 again, free of control characters.
std::string EscapeControls(std::string_view bytes);
// The same for a UTF-8 text of this computer's that a message shows (a word
// of the command line, the name of an interface): each control character
// becomes "\x" and two digits of its value, and so does each byte that is no
// part of a valid UTF-8 character. The rest, in UTF-8, stays as it is.
std::string EscapeUtf8Controls(std::string_view utf8);

std::string Windows1252ToUtf8(std::string_view bytes);
// The same after EscapeControls: fit for a terminal or a log.
std::string Windows1252ToEscapedUtf8(std::string_view bytes);
// No value when `utf8` is not valid UTF-8 or holds a character without a byte.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);
// The same in place, for a text that must not be copied (a password): each
// character's byte is never longer than its UTF-8, so the bytes go where the
// UTF-8 was. Their number; or nothing, and `text` partly converted.
std::optional<std::size_t> Utf8ToWindows1252InPlace(std::span<char> text);

// UTF-16, as the controls of both desktop toolkits hold their text. Every
// Windows-1252 character lies in the Basic Multilingual Plane, so each byte is
// one code unit. No value when `text` holds a character without a byte, a
// surrogate half included.
std::u16string Windows1252ToUtf16(std::string_view bytes);
std::optional<std::string> Utf16ToWindows1252(std::u16string_view text);

}  // namespace fernwick
