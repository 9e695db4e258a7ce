#include "desktop/win32/toolkit/ControlText.h"

#include <commctrl.h>

#include <vector>

#include "desktop/win32/toolkit/WideText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {

std::string ReadText(HWND control) {
    std::vector<wchar_t> wide(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1);
    const int length = GetWindowTextW(control, wide.data(), static_cast<int>(wide.size()));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        bytes += static_cast<char>(
            TextCodePage()
                .FromUnicode(static_cast<char16_t>(wide[static_cast<std::size_t>(i)]))
                .value_or('?'));
    }
    SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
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
