#pragma once

#include "desktop/win32/toolkit/ModalDialog.h"
#include "dialogs/ConfigFields.h"
#include "dialogs/ConfigRules.h"
#include "protocol/DeviceEntry.h"

namespace fernwick {

// Edits the network parameters of one device, with the user name and the
// password for the change. The caller sets m_entry before the run; after IDOK
// it holds the edited record and the password typed, after IDCANCEL it is
// unchanged. The password field is emptied before the window goes, however
// the run ends.
class CConfigDlg : public ModalDialog {
  public:
    explicit CConfigDlg(HWND owner = nullptr);
    // Forgets the password, however the dialog ended.
    ~CConfigDlg() override;

    DeviceEntry m_entry;

    // Wipes the password from m_entry and from the dialog's own members: once
    // the entry has been handed on, the dialog keeps no copy of the password.
    void ForgetPassword();

  protected:
    // Gives the limited fields their typing limits, then fills the controls
    // from the record (user name and password stay empty).
    BOOL OnInitDialog() override;
    // Checks every field in data-exchange order. The first refused one gets
    // its message, then the focus with its text selected, and the dialog stays
    // open with m_entry untouched; otherwise the input goes into m_entry and
    // the dialog ends with IDOK.
    void OnOK() override;
    void OnCancel() override;

  private:
    // Into `read`, which holds the password as the only copy of ours. The
    // first text field holding a character without a byte of the code page is
    // refused (see ReadText), never read with a stand-in.
    std::optional<ValidationFailure> ReadControls(ConfigControls& read) const;
    void ShowControls(const ConfigControls& shown) const;
    HWND ControlOf(ConfigField field) const { return Control(ControlName(field)); }
    // The password field's text goes before its window does.
    void ClearPasswordField() const;

    ConfigMembers m_members;
};

}  // namespace fernwick
