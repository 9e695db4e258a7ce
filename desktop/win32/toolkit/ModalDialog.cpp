/*
 * Runs a dialog from a template and routes its window messages to the virtual methods of a C++
 * object. DoModal passes `this` through the dialog manager to DialogProc, which stores it in the
 * window at WM_INITDIALOG and finds it there for every later message. m_hWnd is set from that
 * moment until DoModal returns.
 */
#include "desktop/win32/toolkit/ModalDialog.h"

#include <commctrl.h>

#include "desktop/win32/toolkit/DialogTemplateBuilder.h"

namespace fernwick {
namespace {

// The common controls' window classes (the address control and the progress
// bar among them) exist once registered, before the first template uses them.
void RegisterCommonControls() {
    // A function-local static runs the registration once, at the first dialog, however many
    // follow.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES |
                                                                       ICC_INTERNET_CLASSES |
                                                                       ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)registered;  // without them the dialog fails to open, and DoModal says so
}

}  // namespace

// The template is kept by reference, so it must outlive the dialog object.
ModalDialog::ModalDialog(const templates::DialogTemplate& dialogTemplate, HWND owner)
    : m_template(dialogTemplate), m_owner(owner) {}

INT_PTR ModalDialog::DoModal() {
    RegisterCommonControls();
    const std::vector<WORD> layout = BuildDialogTemplate(m_template);
    const HWND owner = m_owner != nullptr ? m_owner : GetActiveWindow();
    const INT_PTR result = DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(layout.data()), owner,
        &ModalDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    // The window is destroyed by now; clearing the handle keeps Handle() from returning a stale
    // one.
    m_hWnd = nullptr;
    return result;
}

// The first match wins, and an unknown name gives null.
HWND ModalDialog::Control(std::string_view name) const {
    for (const templates::ControlTemplate& control : m_template.controls) {
        if (control.name == name) {
            return Control(control.id);
        }
    }
    return nullptr;
}

bool ModalDialog::OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                            INT_PTR& /*result*/) {
    return false;
}

INT_PTR CALLBACK ModalDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<ModalDialog*>(lParam);
        // Stored before OnInitDialog runs, because filling controls there can already send
        // notifications back to this procedure.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_hWnd = window;
        return dialog->OnInitDialog();
    }
    auto* dialog = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (dialog == nullptr) {
        return FALSE;  // the messages before WM_INITDIALOG
    }
    // BN_CLICKED is 0, the same high word that the dialog manager's own commands for Enter and
    // Escape carry. Clicks on other buttons go on to OnMessage.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDOK:
                dialog->OnOK();
                return TRUE;
            case IDCANCEL:
                dialog->OnCancel();
                return TRUE;
            default:
                break;
        }
    }
    INT_PTR result = FALSE;
    if (dialog->OnMessage(message, wParam, lParam, result)) {
        return result;
    }
    return FALSE;
}

}  // namespace fernwick
