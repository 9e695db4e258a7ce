#pragma once

#include "desktop/qt/windows/ModalDialog.h"

namespace fernwick {

// The About box: the program's icon, name and version, the maker's notice and
// OK. OK, Escape and the close box end it.
class CAboutDlg : public ModalDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* owner = nullptr);
};

}  // namespace fernwick
