#pragma once

#include "desktop/toolkit/TemplateDialog.h"

namespace fernwick {

// A template dialog run the way the Windows dialog manager runs one:
// OnInitDialog once, just before the window first shows, then the modal run,
// which ends with IDOK or IDCANCEL. OnInitDialog runs for show() as for
// DoModal(), so a test may open the dialog either way.
class ModalDialog : public TemplateDialog {
    Q_OBJECT

  public:
    using TemplateDialog::TemplateDialog;

    // IDOK when the dialog was accepted, IDCANCEL otherwise.
    int DoModal();

    void setVisible(bool visible) override;

  protected:
    // Fills the controls; the dialog then gives the focus to its first tab stop.
    virtual void OnInitDialog() {}

  private:
    bool m_initialised = false;
};

}  // namespace fernwick
