/*
 * Rebuilds a submenu from scratch out of a list of items, leaving no entry or group of an earlier
 * call behind.
 */
#include "desktop/qt/windows/SearchOnSubmenu.h"

#include <algorithm>

#include <QActionGroup>
#include <QMenu>

namespace fernwick {

void ShowSearchOnItems(QMenu& submenu, const std::vector<SearchOnItem>& items) {
    submenu.clear();
    // clear() does not remove the groups, which are children of the submenu and would pile up with
    // each call.
    for (QActionGroup* old : submenu.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    // Radio marks; several are checked only when a start-up chose several
    // interfaces for the run.
    auto* group = new QActionGroup(&submenu);
    const auto checked = std::count_if(items.begin(), items.end(),
                                       [](const SearchOnItem& item) { return item.checked; });
    // An exclusive group is meant for one checked entry at a time: two checked items give None,
    // one or zero give Exclusive.
    group->setExclusionPolicy(checked > 1 ? QActionGroup::ExclusionPolicy::None
                                          : QActionGroup::ExclusionPolicy::Exclusive);
    for (const SearchOnItem& item : items) {
        QAction* action = submenu.addAction(QString::fromStdString(item.text));
        action->setData(item.command);
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        group->addAction(action);
    }
}

}  // namespace fernwick
