#include "desktop/win32/windows/SelectDeviceDlg.h"

#include "desktop/templates/Templates.h"
#include "desktop/win32/toolkit/CodePageField.h"
#include "desktop/win32/toolkit/ControlText.h"
#include "desktop/win32/toolkit/WideText.h"
#include "dialogs/TypedChoice.h"

namespace fernwick {

CSelectDeviceDlg::CSelectDeviceDlg(HWND owner) : ModalDialog(templates::SELECT_DEVICE, owner) {}

BOOL CSelectDeviceDlg::OnInitDialog() {
    m_cbDevices = Control(IDC_DEVICE_LIST);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(m_cbDevices, &parts)) {
        AcceptOnlyCodePage(parts.hwndItem);
    }
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const LRESULT position =
            SendMessageW(m_cbDevices, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(CodePageToWide(m_labels[i]).c_str()));
        SendMessageW(m_cbDevices, CB_SETITEMDATA, static_cast<WPARAM>(position),
                     static_cast<LPARAM>(i));
    }
    SendMessageW(m_cbDevices, CB_SETCURSEL, 0, 0);
    return TRUE;
}

void CSelectDeviceDlg::OnOK() {
    const int position = ChosenPosition();
    if (position < 0) {
        MessageBeep(MB_OK);
        SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_cbDevices), TRUE);
        // Start 0 and end -1 select the whole text.
        SendMessageW(m_cbDevices, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        return;
    }
    m_nSelected = static_cast<std::size_t>(
        SendMessageW(m_cbDevices, CB_GETITEMDATA, static_cast<WPARAM>(position), 0));
    ModalDialog::OnOK();
}

int CSelectDeviceDlg::ChosenPosition() const {
    const auto selected = static_cast<int>(SendMessageW(m_cbDevices, CB_GETCURSEL, 0, 0));
    if (selected != CB_ERR) {
        return selected;
    }
    std::vector<std::string> items;
    const auto count = static_cast<int>(SendMessageW(m_cbDevices, CB_GETCOUNT, 0, 0));
    for (WPARAM position = 0; position < static_cast<WPARAM>(count); ++position) {
        std::wstring text(
            static_cast<std::size_t>(SendMessageW(m_cbDevices, CB_GETLBTEXTLEN, position, 0)),
            L'\0');
        SendMessageW(m_cbDevices, CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(text.data()));
        // The items are the labels of the code page, so every one converts.
        items.push_back(WideToCodePage(text.c_str()).value_or(""));
    }
    // A text with a character without a byte names no item, as an empty one.
    return ChoiceOfTypedText(items, ReadText(m_cbDevices).value_or(""));
}

}  // namespace fernwick
