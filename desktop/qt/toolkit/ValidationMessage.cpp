/*
 * Shows modal warning boxes titled after the program file and, after a refused input, puts the
 * user back in the field to correct.
 */
#include "desktop/qt/toolkit/ValidationMessage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace fernwick {

QString ApplicationTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowMessage(QWidget& owner, const QString& message) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), message, QMessageBox::Ok, &owner);
    box.exec();
}

void ShowValidationMessage(QWidget& dialog, const QString& message, QLineEdit& field) {
    // Returns only once the box is closed, so the focus moves after that.
    ShowMessage(dialog, message);
    dialog.activateWindow();  // where no window manager gives the activation back
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
}

}  // namespace fernwick
