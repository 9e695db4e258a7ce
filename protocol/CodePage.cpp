#include "protocol/CodePage.h"

#include <algorithm>

#include "protocol/CodePageTables.h"
#include "protocol/EscapedByte.h"
#include "protocol/SecretWipe.h"
#include "protocol/Utf8.h"

namespace fernwick {
namespace {

constexpr unsigned WESTERN = 1252;

bool IsPrivateUse(char16_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}

}  // namespace

std::optional<CodePage> CodePage::Find(unsigned number) {
    const auto table =
        std::find_if(CODE_PAGE_TABLES.begin(), CODE_PAGE_TABLES.end(),
                     [number](const CodePageTable& t) { return t.number == number; });
    if (table == CODE_PAGE_TABLES.end()) {
        return std::nullopt;
    }
    return CodePage(*table);
}

CodePage CodePage::Western() {
    return *Find(WESTERN);
}

unsigned CodePage::Number() const {
    return m_table->number;
}

std::string CodePage::Name() const {
    return "Windows-" + std::to_string(Number());
}

bool CodePage::IsZeroWidth(char16_t character) {
    return std::binary_search(ZERO_WIDTH_CHARACTERS.begin(), ZERO_WIDTH_CHARACTERS.end(),
                              character);
}

char16_t CodePage::ToUnicode(std::uint8_t byte) const {
    return byte < 0x80 ? char16_t{byte} : m_table->characters[byte - 0x80U];
}

std::optional<std::uint8_t> CodePage::FromUnicode(char32_t character) const {
    if (character < 0x80) {
        return static_cast<std::uint8_t>(character);
    }
    const auto& high = m_table->characters;
    const auto found = std::find(high.begin(), high.end(), character);
    if (found == high.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(0x80 + (found - high.begin()));
}

std::uint8_t CodePage::Upper(std::uint8_t byte) const {
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<std::uint8_t>(byte - 0x20);
    }
    return byte < 0x80 ? byte : m_table->upper[byte - 0x80U];
}

std::uint8_t CodePage::Lower(std::uint8_t byte) const {
    if (byte >= 'A' && byte <= 'Z') {
        return static_cast<std::uint8_t>(byte + 0x20);
    }
    return byte < 0x80 ? byte : m_table->lower[byte - 0x80U];
}

bool CodePage::IsUndefined(std::uint8_t byte) const {
    const char16_t c = ToUnicode(byte);
    return IsControl(c) || IsPrivateUse(c);
}

std::string CodePage::EscapeControls(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<std::uint8_t>(b);
        if (IsUndefined(byte)) {
            AppendEscapedByte(out, byte);
        } else {
            out += b;
        }
    }
    return out;
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        AppendUtf8(out, ToUnicode(static_cast<std::uint8_t>(b)));
    }
    return out;
}

std::string CodePage::ToEscapedUtf8(std::string_view bytes) const {
    return ToUtf8(EscapeControls(bytes));
}

std::optional<std::string> CodePage::FromUtf8(std::string_view utf8) const {
    std::string out(utf8);
    const auto length = FromUtf8InPlace(out);
    if (!length) {
        return std::nullopt;
    }
    out.resize(*length);
    return out;
}

std::optional<std::size_t> CodePage::FromUtf8InPlace(std::span<char> text) const {
    const std::string_view utf8(text.data(), text.size());
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = NextUtf8(utf8, pos);  // pos moves ahead of written, never behind
        const auto byte = c ? FromUnicode(*c) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        text[written++] = static_cast<char>(*byte);
    }
    return written;
}

std::u16string CodePage::ToUtf16(std::string_view bytes) const {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text += ToUnicode(static_cast<std::uint8_t>(byte));
    }
    return text;
}

std::optional<std::string> CodePage::FromUtf16(std::u16string_view text) const {
    std::string bytes;
    if (!FromUtf16Into(text, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

bool CodePage::FromUtf16Into(std::u16string_view text, std::string& bytes) const {
    WipeText(bytes);
    // Reserved once, so the buffer never moves and leaves no copy behind.
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        const auto byte = FromUnicode(unit);
        if (!byte) {
            WipeText(bytes);
            return false;
        }
        bytes += static_cast<char>(*byte);
    }
    return true;
}

}  // namespace fernwick
