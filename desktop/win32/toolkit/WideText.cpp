#include "desktop/win32/toolkit/WideText.h"

#include "protocol/Windows1252.h"

namespace fernwick {

std::wstring Windows1252ToWide(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Every Windows-1252 character lies in the Basic Multilingual Plane.
        text += static_cast<wchar_t>(FromWindows1252(static_cast<std::uint8_t>(byte)));
    }
    return text;
}

std::optional<std::string> WideToWindows1252(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text) {
        const std::optional<std::uint8_t> byte = ToWindows1252(static_cast<char16_t>(c));
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

}  // namespace fernwick
