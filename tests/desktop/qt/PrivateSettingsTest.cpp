#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

namespace fernwick {
namespace {

// The windows keep their menu choices where MenuSettings puts them; under test
// that is the test process's own folder (DesktopTestMain), never the user's.
TEST(TestSettings, AreTheProcesssOwnNotTheUsers) {
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        const QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("Fernwick"),
                                 QStringLiteral("fernwick-locator"));
        EXPECT_TRUE(settings.fileName().startsWith(QDir::tempPath() + '/'))
            << settings.fileName().toStdString();
    }
}

}  // namespace
}  // namespace fernwick
