#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <QComboBox>

#include "dialogs/SortedChoiceList.h"

namespace fernwick {

class FieldEdit;

// A drop-down list with an editable text field whose list sorts its items as
// they are added, each item keeping its item value when later insertions move
// it. Items come in only through AddItem.
class SortedComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit SortedComboBox(QWidget* parent = nullptr);

    // Inserts `text` (bytes of the code page) at its sorted position with `value`
    // as its item value; returns that position.
    int AddItem(const std::string& text, std::size_t value);

    // The position of the selected item, or SortedChoiceList::NO_POSITION
    // when the user has typed the text field away from every item's text.
    int SelectedPosition() const;

    // The item value at `position`; nothing for NO_POSITION or any other
    // position outside the list.
    std::optional<std::size_t> ItemValue(int position) const { return m_choices.ValueAt(position); }

    FieldEdit& TextField() const;

  private:
    SortedChoiceList m_choices;
};

}  // namespace fernwick
