#pragma once

#include "desktop/qt/windows/ModalDialog.h"
#include "dialogs/ConfigRules.h"
#include "protocol/DeviceEntry.h"

namespace fernwick {

class FieldEdit;

// Edits the network parameters of one device, with the user name and the
// password for the change. The caller sets m_entry before the run; after ID_OK
// it holds the edited record and the password typed, after ID_CANCEL it is
// unchanged.
class CConfigDlg : public ModalDialog {
    Q_OBJECT

  public:
    explicit CConfigDlg(QWidget* owner = nullptr);
    // Forgets the password, however the dialog ended.
    ~CConfigDlg() override;
    CConfigDlg(const CConfigDlg&) = delete;
    CConfigDlg& operator=(const CConfigDlg&) = delete;

    DeviceEntry m_entry;

    // Wipes the password from m_entry and from the dialog's own members and
    // empties the password field, its undo history with it: once the entry
    // has been handed on, the window keeps no copy of the password.
    void ForgetPassword();

    // OnOK: checks every field in data-exchange order. The first refused one
    // gets its message, then the focus with its text selected, and the dialog
    // stays open with m_entry untouched; otherwise the input goes into
    // m_entry and the dialog ends with ID_OK.
    void accept() override;

  protected:
    // Fills the controls from the record (user name and password stay empty)
    // and gives the limited fields their typing limits.
    void OnInitDialog() override;

  private:
    // Into `read`, which holds the password as the only copy of ours. The
    // first text field holding a character without a byte of the code page is
    // refused: such a character can reach a field by ways the typing rules do
    // not see (an input method, an assistive tool), and is never replaced.
    std::optional<ValidationFailure> ReadControls(ConfigControls& read) const;
    void ShowControls(const ConfigControls& shown);

    template <class Widget>
    Widget& ControlOf(ConfigField field) const;

    ConfigMembers m_members;
};

}  // namespace fernwick
