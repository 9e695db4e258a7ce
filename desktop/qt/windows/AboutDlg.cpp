#include "desktop/qt/windows/AboutDlg.h"

#include "desktop/templates/Templates.h"
#include "desktop/qt/windows/ProgramIcon.h"

namespace fernwick {

CAboutDlg::CAboutDlg(QWidget* owner) : ModalDialog(templates::ABOUT_BOX, ProgramIcon(), owner) {}

}  // namespace fernwick
