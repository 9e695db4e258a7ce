/*
 * Moves a device's settings between its entry and the dialog's controls. Opening turns the record
 * into m_members and these into control values; OK goes the other way, from the controls through
 * the checks into m_members and only then into m_entry. The same binding tables drive showing and
 * reading, so both visit the same fields. The password passes through several of these holders,
 * which is why it is wiped in more than one place.
 */
#include "desktop/qt/windows/ConfigDlg.h"

#include <QCheckBox>

#include "desktop/qt/toolkit/CodePageText.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/IpAddressEdit.h"
#include "desktop/qt/toolkit/ValidationMessage.h"
#include "desktop/templates/Templates.h"
#include "dialogs/ConfigBinding.h"
#include "protocol/SecretWipe.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CConfigDlg::CConfigDlg(QWidget* owner) : ModalDialog(templates::CONFIG, QIcon(), owner) {}

// Runs while the child controls still exist, as the base classes delete them later, so the
// password field can still be found and emptied.
CConfigDlg::~CConfigDlg() {
    ForgetPassword();
}

void CConfigDlg::ForgetPassword() {
    WipeText(m_entry.m_strPassword);
    WipeText(m_members.m_strPassword);
    // setText() also clears the undo history. Qt's own copies of the text,
    // freed already, are beyond the reach of a program.
    ControlOf<FieldEdit>(ConfigField::Password).setText(QString());
}

// Widget must be the class the control was built as, or a base of it, since findChild matches the
// class as well as the name.
template <class Widget>
Widget& CConfigDlg::ControlOf(ConfigField field) const {
    // The template names every control by its identifier.
    return *findChild<Widget*>(Text(ControlName(field)), Qt::FindDirectChildrenOnly);
}

void CConfigDlg::OnInitDialog() {
    for (const TextBinding& text : CONFIG_TEXTS) {
        if (const std::optional<std::size_t> limit = TypingLimit(text.field)) {
            ControlOf<FieldEdit>(text.field).SetTypingLimit(static_cast<int>(*limit));
        }
    }
    m_members = MembersFromRecord(m_entry.m_record);
    ShowControls(ExchangeToControls(m_members));
}

void CConfigDlg::accept() {
    ConfigControls read;
    std::optional<ValidationFailure> refused = ReadControls(read);
    if (!refused) {
        refused = ExchangeToMembers(read, m_members);
    }
    // Wiped before the branch, so that a refused input leaves no password in `read` either.
    WipeText(read.password);
    if (refused) {
        ShowValidationMessage(*this, CodePageToQString(refused->message),
                              ControlOf<FieldEdit>(refused->field));
        return;
    }
    // Reached only when no check has refused, which keeps m_entry unchanged after a refusal.
    WriteIntoEntry(m_members, m_entry);
    ModalDialog::accept();
}

std::optional<ValidationFailure> CConfigDlg::ReadControls(ConfigControls& read) const {
    for (const AddressBinding& address : CONFIG_ADDRESSES) {
        read.*address.value = ControlOf<IpAddressEdit>(address.field).Address();
    }
    for (const CheckBinding& check : CONFIG_CHECKS) {
        read.*check.value = ControlOf<QCheckBox>(check.field).isChecked();
    }
    // Only texts can be refused here; the return stops at the first in table order, before
    // ExchangeToMembers has run.
    for (const TextBinding& text : CONFIG_TEXTS) {
        if (!QStringToCodePage(ControlOf<FieldEdit>(text.field).text(), read.*text.value)) {
            return ValidationFailure{text.field, OutsideCodePageMessage()};
        }
    }
    return std::nullopt;
}

void CConfigDlg::ShowControls(const ConfigControls& shown) {
    for (const AddressBinding& address : CONFIG_ADDRESSES) {
        ControlOf<IpAddressEdit>(address.field).SetAddress(shown.*address.value);
    }
    for (const CheckBinding& check : CONFIG_CHECKS) {
        ControlOf<QCheckBox>(check.field).setChecked(shown.*check.value);
    }
    for (const TextBinding& text : CONFIG_TEXTS) {
        ControlOf<FieldEdit>(text.field).setText(CodePageToQString(shown.*text.value));
    }
}

}  // namespace fernwick
