#include "desktop/qt/windows/AboutDlg.h"

#include <QLabel>

#include "desktop/qt/windows/ProgramIcon.h"
#include "desktop/templates/Templates.h"

namespace fernwick {

CAboutDlg::CAboutDlg(QWidget* owner) : ModalDialog(templates::ABOUT_BOX, ProgramIcon(), owner) {
    // The template's first control, the icon IDR_MAINFRAME.
    findChild<QLabel*>(QStringLiteral("IDC_STATIC_0"))
        ->setAccessibleName(QStringLiteral("Fernwick Locator icon"));
}

}  // namespace fernwick
