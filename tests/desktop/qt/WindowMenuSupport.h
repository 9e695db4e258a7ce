#pragma once

#include <ostream>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QMenu>

#include "desktop/qt/windows/LocatorDlg.h"

namespace fernwick::test {

// An entry of a submenu of the window's menu, as it shows.
struct MenuShown {
    QString text;
    bool checked;
    bool enabled;

    friend bool operator==(const MenuShown&, const MenuShown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const MenuShown& entry) {
        return out << '{' << entry.text.toStdString() << ", " << entry.checked << ", "
                   << entry.enabled << '}';
    }
};

inline QMenu& WindowMenu(CLocatorDlg& window) {
    return *window.findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
}

// The submenu `title` of the window's menu, with its entries as it shows
// them when it opens.
inline QMenu* OpenSubmenu(CLocatorDlg& window, const QString& title) {
    for (const QAction* item : WindowMenu(window).actions()) {
        if (item->text() == title && item->menu() != nullptr) {
            emit item->menu()->aboutToShow();
            return item->menu();
        }
    }
    ADD_FAILURE() << "no submenu " << title.toStdString();
    return nullptr;
}

inline std::vector<MenuShown> SubmenuEntries(CLocatorDlg& window, const QString& title) {
    std::vector<MenuShown> entries;
    if (const QMenu* submenu = OpenSubmenu(window, title)) {
        for (const QAction* action : submenu->actions()) {
            entries.push_back({action->text(), action->isChecked(), action->isEnabled()});
        }
    }
    return entries;
}

// The texts of the checked entries of the submenu `title`.
inline std::vector<QString> CheckedEntries(CLocatorDlg& window, const QString& title) {
    std::vector<QString> checked;
    for (const MenuShown& entry : SubmenuEntries(window, title)) {
        if (entry.checked) {
            checked.push_back(entry.text);
        }
    }
    return checked;
}

// Chooses `entry` of the window's menu or of one of its submenus as a click
// does, by triggering it, then lets the window take its queued command.
inline void Choose(CLocatorDlg& window, QAction& entry) {
    entry.trigger();
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
}

// Chooses the entry `text` of the submenu `title`.
inline void ChooseEntry(CLocatorDlg& window, const QString& title, const QString& text) {
    if (const QMenu* submenu = OpenSubmenu(window, title)) {
        for (QAction* action : submenu->actions()) {
            if (action->text() == text) {
                Choose(window, *action);
                return;
            }
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

}  // namespace fernwick::test
