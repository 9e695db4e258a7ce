#include "desktop/win32/toolkit/CodePageField.h"

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

constexpr UINT_PTR SUBCLASS_ID = 1252;

bool HasByte(wchar_t c) {
    return TextCodePage().FromUnicode(static_cast<char16_t>(c)).has_value();
}

bool AllHaveBytes(std::wstring_view text) {
    for (const wchar_t c : text) {
        if (!HasByte(c)) {
            return false;
        }
    }
    return true;
}

// The capital the code page pairs a letter with; anything else, a character
// without a byte included, as it is.
wchar_t Upper(wchar_t c) {
    const std::optional<std::uint8_t> byte = TextCodePage().FromUnicode(static_cast<char16_t>(c));
    return byte ? static_cast<wchar_t>(TextCodePage().ToUnicode(TextCodePage().Upper(*byte))) : c;
}

std::wstring Upper(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& c : upper) {
        c = Upper(c);
    }
    return upper;
}

// What a paste would insert; nothing when the clipboard holds no text.
std::optional<std::wstring> ClipboardText(HWND edit) {
    if (!OpenClipboard(edit)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The paste of a single-line edit, upper-cased: its first line, in place of
// the selection, as one step to undo, within the typing limit.
void PasteUpperCase(HWND edit, std::wstring_view text) {
    const std::wstring line = Upper(text.substr(0, text.find_first_of(L"\r\n")));
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                           DWORD_PTR letters) {
    const bool upper = static_cast<LetterCase>(letters) == LetterCase::Upper;
    switch (message) {
        case WM_CHAR:
        case WM_IME_CHAR:
            if (!HasByte(static_cast<wchar_t>(wParam))) {
                MessageBeep(MB_OK);
                return 0;
            }
            if (upper) {
                wParam = Upper(static_cast<wchar_t>(wParam));
            }
            break;
        case WM_PASTE:
            if (const std::optional<std::wstring> text = ClipboardText(edit)) {
                if (!AllHaveBytes(*text)) {
                    MessageBeep(MB_OK);
                    return 0;
                }
                if (upper) {
                    PasteUpperCase(edit, *text);
                    return 0;
                }
            }
            break;
        case WM_SETTEXT:
            if (upper && lParam != 0) {
                const std::wstring text = Upper(reinterpret_cast<const wchar_t*>(lParam));
                return DefSubclassProc(edit, message, wParam,
                                       reinterpret_cast<LPARAM>(text.c_str()));
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(edit, &FieldProc, SUBCLASS_ID);
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void AcceptOnlyCodePage(HWND edit, LetterCase letters) {
    if (letters == LetterCase::Upper) {
        // The rule below replaces the native one.
        SetWindowLongPtrW(edit, GWL_STYLE, GetWindowLongPtrW(edit, GWL_STYLE) & ~ES_UPPERCASE);
    }
    SetWindowSubclass(edit, &FieldProc, SUBCLASS_ID, static_cast<DWORD_PTR>(letters));
}

void SetTypingLimit(HWND edit, std::size_t maxChars) {
    // The edit's own limit applies to typing and pasting only, never to
    // WM_SETTEXT; every character typed is one byte of the code page.
    SendMessageW(edit, EM_SETLIMITTEXT, maxChars, 0);
}

}  // namespace fernwick
