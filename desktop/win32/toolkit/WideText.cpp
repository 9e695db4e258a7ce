#include "desktop/win32/toolkit/WideText.h"

#include "protocol/Windows1252.h"

namespace fernwick {

// On Windows a wchar_t is a UTF-16 code unit.
std::wstring Windows1252ToWide(std::string_view bytes) {
    const std::u16string text = Windows1252ToUtf16(bytes);
    return {text.begin(), text.end()};
}

std::optional<std::string> WideToWindows1252(std::wstring_view text) {
    return Utf16ToWindows1252(std::u16string(text.begin(), text.end()));
}

}  // namespace fernwick
