#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "desktop/templates/DialogTemplate.h"

namespace fernwick {

// A dialog built from one of the program's templates and run modally by the
// dialog manager: OnInitDialog once the controls exist, then the modal loop
// until OnOK or OnCancel ends it. Enter (the default button), Escape, the
// close box and the system menu's Close reach OnOK and OnCancel through the
// dialog manager's own IDOK and IDCANCEL commands.
class ModalDialog {
  public:
    // `owner` is the window disabled while the dialog runs; without one, the
    // window active at DoModal owns it.
    explicit ModalDialog(const templates::DialogTemplate& dialogTemplate, HWND owner = nullptr);
    virtual ~ModalDialog() = default;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // IDOK or IDCANCEL when the run ended; -1 when the window could not be
    // made.
    INT_PTR DoModal();

    // The dialog's window while it runs, else null.
    HWND Handle() const { return m_hWnd; }
    HWND Control(int id) const { return GetDlgItem(m_hWnd, id); }
    // The control of the template whose identifier is called `name`.
    HWND Control(std::string_view name) const;

  protected:
    // TRUE: the dialog manager puts the focus on the first tab stop.
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(m_hWnd, IDOK); }
    virtual void OnCancel() { EndDialog(m_hWnd, IDCANCEL); }
    // Every other message: true when handled, `result` then being what the
    // dialog procedure returns; false for the dialog manager's default.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

    HWND m_hWnd = nullptr;

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const templates::DialogTemplate& m_template;
    HWND m_owner;
};

}  // namespace fernwick
