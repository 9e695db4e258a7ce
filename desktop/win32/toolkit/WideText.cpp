#include "desktop/win32/toolkit/WideText.h"

#include "protocol/TextCodePage.h"

namespace fernwick {

// On Windows a wchar_t is a UTF-16 code unit.
std::wstring CodePageToWide(std::string_view bytes) {
    const std::u16string text = TextCodePage().ToUtf16(bytes);
    return {text.begin(), text.end()};
}

std::optional<std::string> WideToCodePage(std::wstring_view text) {
    return TextCodePage().FromUtf16(std::u16string(text.begin(), text.end()));
}

}  // namespace fernwick
