/*
 * Edits a device record in a dialog and hands the result back through the entry. On OK the input
 * moves in stages: from the controls into a local ConfigControls, from there into the members, and
 * last into the entry, which a refusal at an earlier stage leaves alone. Tables of bindings pair
 * each control with its value, so that showing and reading cover the same fields. Each place the
 * password passes through has its own clearing step.
 */
#include "desktop/win32/windows/ConfigDlg.h"

#include "desktop/templates/Templates.h"
#include "desktop/win32/toolkit/CodePageField.h"
#include "desktop/win32/toolkit/ControlText.h"
#include "desktop/win32/toolkit/ValidationMessage.h"
#include "dialogs/ConfigBinding.h"
#include "protocol/SecretWipe.h"
#include "protocol/TextCodePage.h"

namespace fernwick {

CConfigDlg::CConfigDlg(HWND owner) : ModalDialog(templates::CONFIG, owner) {}

CConfigDlg::~CConfigDlg() {
    ForgetPassword();
}

void CConfigDlg::ForgetPassword() {
    // An accepted run leaves the typed password in both the entry and the members, so wiping one
    // alone would leave a copy.
    WipeText(m_entry.m_strPassword);
    WipeText(m_members.m_strPassword);
}

BOOL CConfigDlg::OnInitDialog() {
    for (const TextBinding& text : CONFIG_TEXTS) {
        const HWND field = ControlOf(text.field);
        AcceptOnlyCodePage(field,
                           IsUpperCase(text.field) ? LetterCase::Upper : LetterCase::AsTyped);
        if (const std::optional<std::size_t> limit = TypingLimit(text.field)) {
            SetTypingLimit(field, *limit);
        }
    }
    m_members = MembersFromRecord(m_entry.m_record);
    ShowControls(ExchangeToControls(m_members));
    return TRUE;
}

void CConfigDlg::OnOK() {
    ConfigControls read;
    std::optional<ValidationFailure> refused = ReadControls(read);
    // The exchange runs only when every text could be read, so a character outside the code page
    // is reported ahead of a refusal by the exchange, even one for an earlier field.
    if (!refused) {
        refused = ExchangeToMembers(read, m_members);
    }
    // Wiped before the branch, so that the refused and the accepted path both drop this copy.
    WipeText(read.password);
    if (refused) {
        ShowValidationMessage(m_hWnd, refused->message, ControlOf(refused->field));
        return;
    }
    WriteIntoEntry(m_members, m_entry);
    ClearPasswordField();
    ModalDialog::OnOK();
}

void CConfigDlg::OnCancel() {
    ClearPasswordField();
    ModalDialog::OnCancel();
}

std::optional<ValidationFailure> CConfigDlg::ReadControls(ConfigControls& read) const {
    for (const AddressBinding& address : CONFIG_ADDRESSES) {
        // The binding's value is a pointer to member: a row of the table names both the control
        // and the member of `read` it fills.
        read.*address.value = ReadAddress(ControlOf(address.field));
    }
    for (const CheckBinding& check : CONFIG_CHECKS) {
        read.*check.value = IsChecked(ControlOf(check.field));
    }
    for (const TextBinding& text : CONFIG_TEXTS) {
        // This return can leave `read` partly filled, perhaps with the password already in it, so
        // the caller has to wipe it after a refusal too.
        if (!ReadText(ControlOf(text.field), read.*text.value)) {
            return ValidationFailure{text.field, OutsideCodePageMessage()};
        }
    }
    return std::nullopt;
}

void CConfigDlg::ShowControls(const ConfigControls& shown) const {
    for (const AddressBinding& address : CONFIG_ADDRESSES) {
        ShowAddress(ControlOf(address.field), shown.*address.value);
    }
    for (const CheckBinding& check : CONFIG_CHECKS) {
        SetChecked(ControlOf(check.field), shown.*check.value);
    }
    for (const TextBinding& text : CONFIG_TEXTS) {
        ShowText(ControlOf(text.field), shown.*text.value);
    }
}

void CConfigDlg::ClearPasswordField() const {
    SetWindowTextW(ControlOf(ConfigField::Password), L"");
}

}  // namespace fernwick
