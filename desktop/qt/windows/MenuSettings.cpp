/*
 * Stores the menu's two choices as strings in the user's settings and reads them back. Turning a
 * choice into strings and back is left to the helpers it calls, so this code fixes only the keys
 * and the place.
 */
#include "desktop/menus/MenuSettings.h"

#include <QSettings>

#include "desktop/codepage/KeptCodePage.h"
#include "desktop/searchon/KeptChoice.h"

namespace fernwick {
namespace {

const QString KIND = QStringLiteral("SearchOn/Kind");
const QString INTERFACE = QStringLiteral("SearchOn/Interface");
const QString CODE_PAGE = QStringLiteral("CodePage/Number");

// QSettings can be neither copied nor moved; the returned temporary becomes the caller's object
// directly.
QSettings UserSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Fernwick"),
                     QStringLiteral("fernwick-locator"));
}

}  // namespace

InterfaceChoice KeptSearchOn() {
    const QSettings settings = UserSettings();
    // A key never written reads as an empty string, so ChoiceOfKept has to accept that.
    return ChoiceOfKept({settings.value(KIND).toString().toStdString(),
                         settings.value(INTERFACE).toString().toStdString()});
}

void KeepSearchOn(const InterfaceChoice& choice) {
    QSettings settings = UserSettings();
    const KeptChoice kept = KeepingOf(choice);
    settings.setValue(KIND, QString::fromStdString(kept.kind));
    settings.setValue(INTERFACE, QString::fromStdString(kept.name));
}

std::optional<CodePage> KeptCodePage() {
    return CodePageOfKept(UserSettings().value(CODE_PAGE).toString().toStdString());
}

void KeepCodePage(const std::optional<CodePage>& choice) {
    UserSettings().setValue(CODE_PAGE, QString::fromStdString(KeepingOfCodePage(choice)));
}

}  // namespace fernwick
