#pragma once

#include "desktop/qt/toolkit/TemplateDialog.h"

namespace fernwick {

// A template dialog run the way the Windows dialog manager runs one:
// OnInitDialog once, just before the window first shows, then the modal run,
// which ends with ID_OK or ID_CANCEL. OnInitDialog runs for show() as for
// DoModal(), so a test may open the dialog either way.
class ModalDialog : public TemplateDialog {
    Q_OBJECT

  public:
    using TemplateDialog::TemplateDialog;

    // ID_OK when the dialog was accepted, ID_CANCEL otherwise.
    int DoModal();

    void setVisible(bool visible) override;

  protected:
    // Fills the controls; the dialog then gives the focus to its first tab stop.
    virtual void OnInitDialog() {}

  private:
    bool m_initialised = false;
};

}  // namespace fernwick
