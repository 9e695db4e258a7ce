/*
 * Filters what the user enters into an edit control by subclassing it: FieldProc sees each message
 * first and either swallows it with a beep or passes it on to the control.
 */
#include "desktop/win32/toolkit/Windows1252Field.h"

#include <commctrl.h>

#include <string_view>

#include "protocol/Windows1252.h"

namespace fernwick {
namespace {

// Together with FieldProc this identifies the subclass, so setting and removing must use the same
// value.
constexpr UINT_PTR SUBCLASS_ID = 1252;

bool HasByte(wchar_t c) {
    return ToWindows1252(static_cast<char16_t>(c)).has_value();
}

// One character without a byte makes the whole text unfit. A clipboard that offers no Unicode text
// counts as fitting.
bool ClipboardFits(HWND edit) {
    if (!OpenClipboard(edit)) {
        return true;  // nothing will be pasted either
    }
    bool fits = true;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            for (const wchar_t c : std::wstring_view(text)) {
                fits = fits && HasByte(c);
            }
            GlobalUnlock(data);
        }
    }
    // Must be closed before FieldProc passes WM_PASTE on, as the edit then opens the clipboard
    // itself.
    CloseClipboard();
    return fits;
}

LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                           DWORD_PTR /*data*/) {
    switch (message) {
        case WM_CHAR:
            if (!HasByte(static_cast<wchar_t>(wParam))) {
                MessageBeep(MB_OK);
                return 0;
            }
            break;
        case WM_PASTE:
            if (!ClipboardFits(edit)) {
                MessageBeep(MB_OK);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            // WM_NCDESTROY is the last message a window gets, so the subclass is taken off here;
            // the message still goes on to the control.
            RemoveWindowSubclass(edit, &FieldProc, SUBCLASS_ID);
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void AcceptOnlyWindows1252(HWND edit) {
    SetWindowSubclass(edit, &FieldProc, SUBCLASS_ID, 0);
}

void SetTypingLimit(HWND edit, std::size_t maxChars) {
    // The edit's own limit applies to typing and pasting only, never to
    // WM_SETTEXT; every character typed is one Windows-1252 byte.
    SendMessageW(edit, EM_SETLIMITTEXT, maxChars, 0);
}

}  // namespace fernwick
