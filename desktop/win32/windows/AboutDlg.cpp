/*
 * Supplies the About box template to the modal dialog, which runs it.
 */
#include "desktop/win32/windows/AboutDlg.h"

#include "desktop/templates/Templates.h"

namespace fernwick {

CAboutDlg::CAboutDlg(HWND owner) : ModalDialog(templates::ABOUT_BOX, owner) {}

}  // namespace fernwick
