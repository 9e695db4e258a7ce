#include "desktop/qt/windows/SelectDeviceDlg.h"

#include <QApplication>

#include "desktop/templates/Templates.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/SortedComboBox.h"

namespace fernwick {

CSelectDeviceDlg::CSelectDeviceDlg(QWidget* owner)
    : ModalDialog(templates::SELECT_DEVICE, QIcon(), owner),
      m_cbDevices(ControlAs<SortedComboBox>(IDC_DEVICE_LIST)) {}

void CSelectDeviceDlg::OnInitDialog() {
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_cbDevices->AddItem(m_labels[i], i);
    }
    m_cbDevices->setCurrentIndex(0);
}

void CSelectDeviceDlg::accept() {
    const std::optional<std::size_t> index = m_cbDevices->ItemValue(ChosenPosition());
    if (!index) {
        QApplication::beep();
        m_cbDevices->setFocus(Qt::OtherFocusReason);
        m_cbDevices->TextField().selectAll();
        return;
    }
    m_nSelected = index;
    ModalDialog::accept();
}

int CSelectDeviceDlg::ChosenPosition() const {
    const int selected = m_cbDevices->SelectedPosition();
    if (selected != SortedChoiceList::NO_POSITION) {
        return selected;
    }
    const QString typed = m_cbDevices->currentText().trimmed();
    int beginsWithTyped = SortedChoiceList::NO_POSITION;
    int beginnings = 0;
    for (int position = 0; position < m_cbDevices->count(); ++position) {
        const QString item = m_cbDevices->itemText(position);
        if (item.compare(typed, Qt::CaseInsensitive) == 0) {
            return position;
        }
        if (!typed.isEmpty() && item.startsWith(typed, Qt::CaseInsensitive)) {
            beginsWithTyped = position;
            ++beginnings;
        }
    }
    return beginnings == 1 ? beginsWithTyped : SortedChoiceList::NO_POSITION;
}

}  // namespace fernwick
