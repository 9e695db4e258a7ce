/*
 * Titles message boxes after the running program file and leads the user back to a rejected field.
 */
#include "desktop/qt/toolkit/ValidationMessage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace fernwick {

QString ApplicationTitle() {
    // Only the last extension goes: "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowValidationMessage(QWidget& dialog, const QString& message, QLineEdit& field) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), message, QMessageBox::Ok, &dialog);
    // Blocks until the box is closed, so the focus moves afterwards.
    box.exec();
    dialog.activateWindow();  // where no window manager gives the activation back
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
}

}  // namespace fernwick
