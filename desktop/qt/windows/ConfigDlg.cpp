#include "desktop/qt/windows/ConfigDlg.h"

#include <QCheckBox>

#include "desktop/templates/Templates.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/IpAddressEdit.h"
#include "desktop/qt/toolkit/ValidationMessage.h"
#include "desktop/qt/toolkit/Windows1252Text.h"
#include "protocol/SecretWipe.h"

namespace fernwick {
namespace {

// Which control shows which part of ConfigControls.
struct AddressBinding {
    ConfigField field;
    std::uint32_t ConfigControls::*value;
};
struct CheckBinding {
    ConfigField field;
    bool ConfigControls::*value;
};
struct TextBinding {
    ConfigField field;
    std::string ConfigControls::*value;
};

constexpr AddressBinding ADDRESSES[] = {
    {ConfigField::SubnetMask, &ConfigControls::subnet_mask},
    {ConfigField::IpAddress, &ConfigControls::ip_address},
    {ConfigField::Gateway, &ConfigControls::gateway},
    {ConfigField::Dns, &ConfigControls::dns},
};
constexpr CheckBinding CHECKS[] = {
    {ConfigField::UseDhcp, &ConfigControls::use_dhcp},
    {ConfigField::UseNetBios, &ConfigControls::use_netbios},
};
constexpr TextBinding TEXTS[] = {
    {ConfigField::NetBiosName, &ConfigControls::netbios_name},
    {ConfigField::UserName, &ConfigControls::user_name},
    {ConfigField::Location, &ConfigControls::location},
    {ConfigField::DomainName, &ConfigControls::domain_name},
    {ConfigField::ModbusPort, &ConfigControls::modbus_port},
    {ConfigField::HttpPort, &ConfigControls::http_port},
    {ConfigField::Password, &ConfigControls::password},
};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CConfigDlg::CConfigDlg(QWidget* owner) : ModalDialog(templates::CONFIG, QIcon(), owner) {}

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

template <class Widget>
Widget& CConfigDlg::ControlOf(ConfigField field) const {
    // The template names every control by its identifier.
    return *findChild<Widget*>(Text(ControlName(field)), Qt::FindDirectChildrenOnly);
}

void CConfigDlg::OnInitDialog() {
    for (const TextBinding& text : TEXTS) {
        if (const std::optional<std::size_t> limit = TypingLimit(text.field)) {
            ControlOf<FieldEdit>(text.field).SetTypingLimit(static_cast<int>(*limit));
        }
    }
    m_members = MembersFromRecord(m_entry.m_record);
    ShowControls(ExchangeToControls(m_members));
}

void CConfigDlg::accept() {
    ConfigControls read = ReadControls();
    const std::optional<ValidationFailure> refused = ExchangeToMembers(read, m_members);
    WipeText(read.password);
    if (refused) {
        ShowValidationMessage(*this, Windows1252ToQString(refused->message),
                              ControlOf<FieldEdit>(refused->field));
        return;
    }
    WriteIntoEntry(m_members, m_entry);
    ModalDialog::accept();
}

ConfigControls CConfigDlg::ReadControls() const {
    ConfigControls read;
    for (const AddressBinding& address : ADDRESSES) {
        read.*address.value = ControlOf<IpAddressEdit>(address.field).Address();
    }
    for (const CheckBinding& check : CHECKS) {
        read.*check.value = ControlOf<QCheckBox>(check.field).isChecked();
    }
    for (const TextBinding& text : TEXTS) {
        // A field takes no character without a Windows-1252 byte, so every
        // text converts.
        read.*text.value =
            QStringToWindows1252(ControlOf<FieldEdit>(text.field).text()).value_or(std::string());
    }
    return read;
}

void CConfigDlg::ShowControls(const ConfigControls& shown) {
    for (const AddressBinding& address : ADDRESSES) {
        ControlOf<IpAddressEdit>(address.field).SetAddress(shown.*address.value);
    }
    for (const CheckBinding& check : CHECKS) {
        ControlOf<QCheckBox>(check.field).setChecked(shown.*check.value);
    }
    for (const TextBinding& text : TEXTS) {
        ControlOf<FieldEdit>(text.field).setText(Windows1252ToQString(shown.*text.value));
    }
}

}  // namespace fernwick
