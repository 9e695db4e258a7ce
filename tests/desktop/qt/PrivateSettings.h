#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace fernwick::test {

// While it lives, the process reads and writes its settings, the user's and
// the system's alike, in a folder of its own that goes with it: a developer's
// kept choices (Search on, Code page) never change what a test sees, and no
// test changes them.
class PrivateSettings {
  public:
    PrivateSettings() {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, m_folder.filePath("user"));
            QSettings::setPath(format, QSettings::SystemScope, m_folder.filePath("system"));
        }
    }

    QString Folder() const { return m_folder.path(); }

  private:
    QTemporaryDir m_folder;
};

}  // namespace fernwick::test
