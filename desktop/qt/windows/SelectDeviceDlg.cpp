/*
 * Lets the user pick a device from a list or type its text, and turns either into an index into
 * m_labels. Opening stores each label with its index; OK finds the position meant, looks up the
 * index stored there and keeps it in m_nSelected.
 */
#include "desktop/qt/windows/SelectDeviceDlg.h"

#include <QApplication>

#include "desktop/qt/toolkit/CodePageText.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/SortedComboBox.h"
#include "desktop/templates/Templates.h"
#include "dialogs/TypedChoice.h"

namespace fernwick {

CSelectDeviceDlg::CSelectDeviceDlg(QWidget* owner)
    : ModalDialog(templates::SELECT_DEVICE, QIcon(), owner),
      m_cbDevices(ControlAs<SortedComboBox>(IDC_DEVICE_LIST)) {}

void CSelectDeviceDlg::OnInitDialog() {
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        // The index goes in with the label, because a position in the sorted list can differ from
        // it.
        m_cbDevices->AddItem(m_labels[i], i);
    }
    m_cbDevices->setCurrentIndex(0);
}

void CSelectDeviceDlg::accept() {
    const std::optional<std::size_t> index = m_cbDevices->ItemValue(ChosenPosition());
    // Without an index the dialog stays open and m_nSelected keeps its value.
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
    // Collected in position order, so the place of a match in `items` is also its position in the
    // list.
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(m_cbDevices->count()));
    for (int position = 0; position < m_cbDevices->count(); ++position) {
        // The items are labels of the code page, so every one converts.
        items.push_back(QStringToCodePage(m_cbDevices->itemText(position)).value_or(""));
    }
    // The text field takes no character without a byte of the code page.
    return ChoiceOfTypedText(items, QStringToCodePage(m_cbDevices->currentText()).value_or(""));
}

}  // namespace fernwick
