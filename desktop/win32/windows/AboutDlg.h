#pragma once

#include "desktop/win32/toolkit/ModalDialog.h"

namespace fernwick {

// The About box: the program's icon, name and version, and its notice. OK,
// Escape and the close box end it.
class CAboutDlg : public ModalDialog {
  public:
    explicit CAboutDlg(HWND owner = nullptr);
};

}  // namespace fernwick
