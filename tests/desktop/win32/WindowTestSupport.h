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
    return ReadText(GetDlgItem(dialog, id)).value();  // throws for a text off the code page
}

// Presses and releases a key on the keyboard of `dialog`, the active window.
// The window system queues it for the control with the focus, for the modal
// loop's IsDialogMessage to see; with the focus nowhere, it goes to the active
// window as a system key, which the dialog manager leaves alone.
inline void PressKey(HWND dialog, WPARAM key) {
    EXPECT_EQ(GetActiveWindow(), dialog);
    INPUT strokes[2] = {};
    for (INPUT& stroke : strokes) {
        stroke.type = INPUT_KEYBOARD;
        stroke.ki.wVk = static_cast<WORD>(key);
    }
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    EXPECT_EQ(SendInput(2, strokes, sizeof(INPUT)), 2U);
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
