#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "DialogScript.h"
#include "desktop/win32/toolkit/ControlText.h"
#include "desktop/win32/toolkit/DialogTemplateBuilder.h"

namespace fernwick::test {

inline constexpr wchar_t MAIN_WINDOW[] = L"Fernwick Locator 4.0.2";
inline constexpr wchar_t SELECT_DEVICE[] = L"Select Device";
inline constexpr wchar_t CONFIGURATION[] = L"Fernwick configuration";
inline constexpr wchar_t ABOUT_BOX[] = L"About Fernwick Locator";

// Message boxes carry the program's title, the program file's name without
// ".exe": here the test program's.
inline std::wstring MessageBoxCaption() {
    return L"fernwick_win32_window_tests";
}

// A control's text as the dialogs' rules see it, Windows-1252 bytes.
inline std::string Read(HWND dialog, int id) {
    return ReadText(GetDlgItem(dialog, id));
}

// Sends a key as the dialog manager receives it from the keyboard: posted to
// the control with the focus, so that the modal loop's IsDialogMessage sees it.
inline void PressKey(HWND dialog, WPARAM key) {
    const HWND focus = GetFocus();
    PostMessageW(focus != nullptr ? focus : dialog, WM_KEYDOWN, key, 1);
    PostMessageW(focus != nullptr ? focus : dialog, WM_KEYUP, key, 0xC0000001);
}

inline DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

inline INT_PTR CALLBACK NoHandling(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// One of the templates made into a window, hidden, for as long as it lives.
class Made {
  public:
    explicit Made(const templates::DialogTemplate& dialog) : m_layout(BuildDialogTemplate(dialog)) {
        INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES |
                                                                       ICC_INTERNET_CLASSES |
                                                                       ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&classes);
        window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                            reinterpret_cast<const DLGTEMPLATE*>(m_layout.data()),
                                            nullptr, &NoHandling, 0);
    }
    ~Made() { DestroyWindow(window); }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;

    HWND window = nullptr;

  private:
    std::vector<WORD> m_layout;
};

}  // namespace fernwick::test
