#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace fernwick {

// The caption of the program's message boxes: the program file's name
// without its extension.
QString ApplicationTitle();

// `message` with the warning icon, one OK button and the application's
// title, modal over `owner`.
void ShowMessage(QWidget& owner, const QString& message);

// The message box of a failed input check: `message` with the warning icon,
// one OK button and the application's title, modal over `dialog`. When the
// user has closed it, the focus goes to the failing `field` with its whole
// text selected.
void ShowValidationMessage(QWidget& dialog, const QString& message, QLineEdit& field);

}  // namespace fernwick
