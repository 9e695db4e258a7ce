#include "desktop/win32/toolkit/ControlText.h"

#include <commctrl.h>

#include <vector>

#include "desktop/win32/toolkit/WideText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {

bool ReadText(HWND control, std::string& bytes) {
    std::vector<wchar_t> wide(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1);
    const int length = GetWindowTextW(control, wide.data(), static_cast<int>(wide.size()));
    // On Windows a wchar_t is a UTF-16 code unit.
    const bool converted = TextCodePage().FromUtf16Into(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()),
                            static_cast<std::size_t>(length)),
        bytes);
    SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
    return converted;
}

std::optional<std::string> ReadText(HWND control) {
    std::string bytes;
    if (!ReadText(control, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

void ShowText(HWND control, std::string_view bytes) {
    SetWindowTextW(control, CodePageToWide(bytes).c_str());
}

bool IsChecked(HWND checkBox) {
    return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND checkBox, bool checked) {
    SendMessageW(checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::uint32_t ReadAddress(HWND addressControl) {
    DWORD address = 0;
    SendMessageW(addressControl, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return address;
}

void ShowAddress(HWND addressControl, std::uint32_t address) {
    SendMessageW(addressControl, IPM_SETADDRESS, 0, static_cast<LPARAM>(address));
}

}  // namespace fernwick
