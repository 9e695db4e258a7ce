#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "desktop/qt/windows/ModalDialog.h"

namespace fernwick {

class SortedComboBox;

// Asks which of the devices found to configure. The caller fills m_labels in
// the order of its device list; the list shows them sorted, the first one
// preselected, and OK yields the caller's index of the chosen label.
class CSelectDeviceDlg : public ModalDialog {
    Q_OBJECT

  public:
    explicit CSelectDeviceDlg(QWidget* owner = nullptr);

    // OK: the caller's index of the label chosen; a valid index of m_labels
    // whenever DoModal gave ID_OK, nothing otherwise.
    std::optional<std::size_t> m_nSelected;
    // texts of the code page; label i describes entry i of the caller's list.
    std::vector<std::string> m_labels;

    // OnOK. When the user typed into the text field so that no item is
    // selected, the typed text still chooses an item if it is that item's
    // text, or the beginning of no other item's text, letters compared
    // without regard to case. Otherwise nothing is chosen: the dialog
    // beeps and stays open with the typed text selected.
    void accept() override;

  protected:
    void OnInitDialog() override;

  private:
    int ChosenPosition() const;

    SortedComboBox* m_cbDevices;
};

}  // namespace fernwick
