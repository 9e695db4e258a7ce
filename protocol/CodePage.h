#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fernwick {

struct CodePageTable;

// One of the single-byte Windows code pages in which the devices' texts and
// the password are held: 874 (Thai) or 1250 to 1258. Every byte reads as a
// character, the bytes the code page leaves undefined as Windows reads them
// (the C1 control of the same value, or a private-use character), so any
// text goes back byte for byte; a character without a byte is refused, never
// replaced.
class CodePage {
  public:
    // No value for any other number, the multi-byte code pages among them.
    static std::optional<CodePage> Find(unsigned number);
    static CodePage Western();  // 1252

    unsigned Number() const;
    std::string Name() const;  // "Windows-1251"

    // Whether `character`, of any of the code pages, takes no column of its
    // own on a terminal: a combining mark (Thai vowels and tones, Hebrew
    // points, Vietnamese tones) or a joiner or direction mark.
    static bool IsZeroWidth(char16_t character);

    char16_t ToUnicode(std::uint8_t byte) const;
    // No value for a character that has no byte here.
    std::optional<std::uint8_t> FromUnicode(char32_t character) const;

    // The letter's other case, where the code page has it, by Unicode's
    // simple case mapping; every other byte stays as it is (ß, and µ, whose
    // capital is Greek, in Windows-1252).
    std::uint8_t Upper(std::uint8_t byte) const;
    std::uint8_t Lower(std::uint8_t byte) const;

    // The one escaping of texts from the network, for every place that shows
    // them: each control character (C0, DEL, the C1 controls that undefined
    // bytes read as) and each byte the code page leaves undefined becomes
    // "\x" and the two lower-case hexadecimal digits of the byte, so that no
    // such text can break a line, move a cursor or recolour a screen.
    // Everything else, a backslash included, stays as it is. The result is of
    // the code page again.
    std::string EscapeControls(std::string_view bytes) const;

    std::string ToUtf8(std::string_view bytes) const;
    // The same after EscapeControls: fit for a terminal or a log.
    std::string ToEscapedUtf8(std::string_view bytes) const;
    // No value when `utf8` is not valid UTF-8 or holds a character without a
    // byte.
    std::optional<std::string> FromUtf8(std::string_view utf8) const;
    // The same in place, for a text that must not be copied (a password):
    // each character's byte is never longer than its UTF-8, so the bytes go
    // where the UTF-8 was. Their number; or nothing, and `text` partly
    // converted.
    std::optional<std::size_t> FromUtf8InPlace(std::span<char> text) const;

    // UTF-16, as the controls of both desktop toolkits hold their text. Every
    // character lies in the Basic Multilingual Plane, so each byte is one code
    // unit. No value when `text` holds a character without a byte, a
    // surrogate half included.
    std::u16string ToUtf16(std::string_view bytes) const;
    std::optional<std::string> FromUtf16(std::u16string_view text) const;
    // The same straight into `bytes`, for a text that must not be copied (a
    // password): its earlier value is wiped first, and so is what it holds
    // when a character has no byte. Whether every character converted.
    bool FromUtf16Into(std::u16string_view text, std::string& bytes) const;

    friend bool operator==(const CodePage& a, const CodePage& b) { return a.m_table == b.m_table; }

  private:
    explicit CodePage(const CodePageTable& table) : m_table(&table) {}
    bool IsUndefined(std::uint8_t byte) const;

    const CodePageTable* m_table;
};

}  // namespace fernwick
