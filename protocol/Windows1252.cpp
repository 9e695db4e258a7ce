#include "protocol/Windows1252.h"

#include <array>

namespace fernwick {
namespace {

// 0x80..0x9F are where Windows-1252 differs from Latin-1. Its five unassigned
// bytes map to the C1 controls of the same value, as Windows itself does.
constexpr std::array<char32_t, 32> HIGH = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are the longest form made, enough for code points up to 0xFFFF, and HIGH holds none
// above that. The euro sign, 0x20AC, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at `pos` and advances it; no value for bad UTF-8.
std::optional<char32_t> NextUtf8(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    // The smallest code point that needs a sequence of this length; a result below it was encoded
    // longer than allowed.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1FU, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0FU, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07U, least = 0x10000;
    } else {
        return std::nullopt;
    }
    for (; extra > 0; --extra) {
        if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3FU);
    }
    // C0 80, for instance, decodes to 0, which is below its least value of 0x80. Surrogates and
    // values past the end of Unicode are refused here too.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return c;
}

}  // namespace

char32_t FromWindows1252(std::uint8_t byte) {
    return byte >= 0x80 && byte <= 0x9F ? HIGH[byte - 0x80U] : char32_t{byte};
}

std::optional<std::uint8_t> ToWindows1252(char32_t character) {
    // 0x80..0x9F must go to the table: U+0080 has no byte, because 0x80 is the euro sign, while
    // U+0081 is found there.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<std::uint8_t>(character);
    }
    for (std::size_t i = 0; i < HIGH.size(); ++i) {
        if (HIGH[i] == character) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

namespace {

// Capitals and their small letters outside the two Latin-1 runs.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 4> HIGH_PAIRS = {{
    {0x8A, 0x9A},  // S and s caron
    {0x8C, 0x9C},  // OE
    {0x8E, 0x9E},  // Z and z caron
    {0x9F, 0xFF},  // Y and y diaeresis
}};

}  // namespace

std::uint8_t Windows1252Upper(std::uint8_t byte) {
    // 0xF7 is the division sign, not a letter. 0xFF stays out of the run because its capital is
    // 0x9F, not 0xDF.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
        return static_cast<std::uint8_t>(byte - 0x20);
    }
    for (const auto& [upper, lower] : HIGH_PAIRS) {
        if (byte == lower) {
            return upper;
        }
    }
    return byte;
}

std::uint8_t Windows1252Lower(std::uint8_t byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<std::uint8_t>(byte + 0x20);
    }
    for (const auto& [upper, lower] : HIGH_PAIRS) {
        if (byte == upper) {
            return lower;
        }
    }
    return byte;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        AppendUtf8(out, FromWindows1252(static_cast<std::uint8_t>(b)));
    }
    return out;
}

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// "\x" and the two digits of `value`, below 0x100.
void AppendEscaped(std::string& out, char32_t value) {
    constexpr std::string_view HEX = "0123456789abcdef";
    out += "\\x";
    out += HEX[value >> 4];
    out += HEX[value & 0x0FU];
}

}  // namespace

std::string EscapeControls(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const char32_t c = FromWindows1252(static_cast<std::uint8_t>(b));
        if (IsControl(c)) {
            AppendEscaped(out, c);
        } else {
            out += b;
        }
    }
    return out;
}

std::string EscapeUtf8Controls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const auto c = NextUtf8(utf8, pos);
        if (!c) {
            pos = start + 1;  // the byte alone; the next may begin a character
            AppendEscaped(out, static_cast<unsigned char>(utf8[start]));
        } else if (IsControl(*c)) {
            AppendEscaped(out, *c);
        } else {
            out += utf8.substr(start, pos - start);
        }
    }
    return out;
}

std::string Windows1252ToEscapedUtf8(std::string_view bytes) {
    // In the other order, UTF-8 continuation bytes would be taken for characters of their own.
    return Windows1252ToUtf8(EscapeControls(bytes));
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
    std::string out(utf8);
    const auto length = Utf8ToWindows1252InPlace(out);
    if (!length) {
        return std::nullopt;
    }
    out.resize(*length);
    return out;
}

std::optional<std::size_t> Utf8ToWindows1252InPlace(std::span<char> text) {
    const std::string_view utf8(text.data(), text.size());
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = NextUtf8(utf8, pos);  // pos moves ahead of written, never behind
        const auto byte = c ? ToWindows1252(*c) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        // Each character has used up at least one byte of input, so this write lands only on bytes
        // already decoded.
        text[written++] = static_cast<char>(*byte);
    }
    return written;
}

std::u16string Windows1252ToUtf16(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text += static_cast<char16_t>(FromWindows1252(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

std::optional<std::string> Utf16ToWindows1252(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        // A surrogate half is in neither Latin-1 nor the table, so a pair fails at its first unit.
        const auto byte = ToWindows1252(unit);
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

}  // namespace fernwick
