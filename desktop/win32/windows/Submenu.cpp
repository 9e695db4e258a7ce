#include "desktop/win32/windows/Submenu.h"

#include <string>

#include "net/WindowsText.h"

namespace fernwick {

void ShowMenuEntries(HMENU submenu, const std::vector<MenuEntry>& entries) {
    while (GetMenuItemCount(submenu) > 0) {
        DeleteMenu(submenu, 0, MF_BYPOSITION);
    }
    for (const MenuEntry& item : entries) {
        std::wstring text = WideFromUtf8(item.text);
        MENUITEMINFOW entry{};
        entry.cbSize = sizeof entry;
        entry.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        entry.fType = MFT_STRING | MFT_RADIOCHECK;
        entry.fState = (item.checked ? MFS_CHECKED : MFS_UNCHECKED) |
                       (item.enabled ? MFS_ENABLED : MFS_GRAYED);
        entry.wID = item.command;
        entry.dwTypeData = text.data();
        InsertMenuItemW(submenu, static_cast<UINT>(GetMenuItemCount(submenu)), TRUE, &entry);
    }
}

}  // namespace fernwick
