#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace fernwick::test {

// An entry of a submenu of the system menu, as it shows.
struct MenuShown {
    std::wstring text;
    bool checked;
    bool enabled;

    friend bool operator==(const MenuShown&, const MenuShown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const MenuShown& entry) {
        std::string text;
        for (const wchar_t c : entry.text) {
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return out << '{' << text << ", " << entry.checked << ", " << entry.enabled << '}';
    }
};

inline std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return text;
}

// The submenu `title` of the window's system menu.
inline HMENU SystemSubmenu(HWND w, const std::wstring& title) {
    const HMENU system = GetSystemMenu(w, FALSE);
    for (int i = 0; i < GetMenuItemCount(system); ++i) {
        if (MenuText(system, i) == title && GetSubMenu(system, i) != nullptr) {
            return GetSubMenu(system, i);
        }
    }
    ADD_FAILURE() << "no submenu";
    return nullptr;
}

// The entries of `submenu` as it shows them when it opens.
inline std::vector<MenuShown> SubmenuEntries(HWND w, HMENU submenu) {
    SendMessageW(w, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), 0);
    std::vector<MenuShown> entries;
    for (int i = 0; i < GetMenuItemCount(submenu); ++i) {
        const UINT state = GetMenuState(submenu, static_cast<UINT>(i), MF_BYPOSITION);
        entries.push_back({MenuText(submenu, i), (state & MF_CHECKED) != 0,
                           (state & (MF_GRAYED | MF_DISABLED)) == 0});
    }
    return entries;
}

// The texts of the checked entries of the submenu `title`.
inline std::vector<std::wstring> CheckedEntries(HWND w, const std::wstring& title) {
    std::vector<std::wstring> checked;
    for (const MenuShown& entry : SubmenuEntries(w, SystemSubmenu(w, title))) {
        if (entry.checked) {
            checked.push_back(entry.text);
        }
    }
    return checked;
}

// Chooses the entry `text` of `submenu`, as a click on it does.
inline void ChooseEntry(HWND w, HMENU submenu, const std::wstring& text) {
    SendMessageW(w, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), 0);
    for (int i = 0; i < GetMenuItemCount(submenu); ++i) {
        if (MenuText(submenu, i) == text) {
            SendMessageW(w, WM_SYSCOMMAND, GetMenuItemID(submenu, i), 0);
            return;
        }
    }
    ADD_FAILURE() << "no entry";
}

}  // namespace fernwick::test
