#include "desktop/win32/toolkit/ValidationMessage.h"

#include <vector>

#include "desktop/win32/toolkit/WideText.h"

namespace fernwick {

std::wstring ApplicationTitle() {
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    // A result equal to the buffer size means the path was cut, so the buffer doubles and the call
    // repeats; a failure returns 0 and ends the loop.
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    std::wstring title(path.data(), length);
    // Without a separator, npos + 1 wraps to 0 and nothing is erased. "C:\Tools\Locator.exe" ends
    // up as "Locator".
    title.erase(0, title.find_last_of(L"\\/") + 1);
    if (const std::size_t dot = title.find_last_of(L'.'); dot != std::wstring::npos && dot > 0) {
        title.erase(dot);
    }
    return title;
}

void ShowMessage(HWND owner, std::string_view message) {
    ShowMessage(owner, CodePageToWide(message));
}

void ShowMessage(HWND owner, const std::wstring& message) {
    MessageBoxW(owner, message.c_str(), ApplicationTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void ShowValidationMessage(HWND dialog, std::string_view message, HWND field) {
    ShowMessage(dialog, message);
    // As the dialog manager gives the focus to a field: its text selected.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    SendMessageW(field, EM_SETSEL, 0, -1);
}

}  // namespace fernwick
