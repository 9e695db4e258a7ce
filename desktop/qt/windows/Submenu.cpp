#include "desktop/qt/windows/Submenu.h"

#include <algorithm>

#include <QActionGroup>
#include <QMenu>

namespace fernwick {

void ShowMenuEntries(QMenu& submenu, const std::vector<MenuEntry>& entries) {
    submenu.clear();
    for (QActionGroup* old : submenu.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    // Radio marks; several are checked only when a start-up chose several
    // interfaces for the run.
    auto* group = new QActionGroup(&submenu);
    const auto checked = std::count_if(entries.begin(), entries.end(),
                                       [](const MenuEntry& entry) { return entry.checked; });
    group->setExclusionPolicy(checked > 1 ? QActionGroup::ExclusionPolicy::None
                                          : QActionGroup::ExclusionPolicy::Exclusive);
    for (const MenuEntry& item : entries) {
        QAction* action = submenu.addAction(QString::fromStdString(item.text));
        action->setData(item.command);
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        group->addAction(action);
    }
}

}  // namespace fernwick
