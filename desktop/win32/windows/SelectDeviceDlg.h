#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "desktop/win32/toolkit/ModalDialog.h"

namespace fernwick {

// Asks which of the devices found to configure. The caller fills m_labels in
// the order of its device list; the sorted combo box shows them, the first
// one preselected, each item carrying the caller's index as its item data,
// and OK yields the index of the chosen label.
class CSelectDeviceDlg : public ModalDialog {
  public:
    explicit CSelectDeviceDlg(HWND owner = nullptr);

    // OK: the caller's index of the label chosen; a valid index of m_labels
    // whenever DoModal gave IDOK, nothing otherwise.
    std::optional<std::size_t> m_nSelected;
    // texts of the code page; label i describes entry i of the caller's list.
    std::vector<std::string> m_labels;

  protected:
    BOOL OnInitDialog() override;
    // When the user typed into the text field so that no item is selected,
    // the typed text still chooses an item if it names it (ChoiceOfTypedText).
    // Otherwise nothing is chosen: the dialog beeps and stays open with the
    // typed text selected.
    void OnOK() override;

  private:
    int ChosenPosition() const;

    HWND m_cbDevices = nullptr;
};

}  // namespace fernwick
