/*
 * Keeps the widget's items and m_choices in the same order, so that one position serves both.
 */
#include "desktop/qt/toolkit/SortedComboBox.h"

#include "desktop/qt/toolkit/CodePageText.h"
#include "desktop/qt/toolkit/FieldEdit.h"

namespace fernwick {

SortedComboBox::SortedComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setLineEdit(new FieldEdit(this));
    // Typing neither adds items nor completes them; only the program adds.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

int SortedComboBox::AddItem(const std::string& text, std::size_t value) {
    const int position = m_choices.Add(text, value);
    insertItem(position, CodePageToQString(text));
    return position;
}

int SortedComboBox::SelectedPosition() const {
    // The index can stay put while the user types, so the text must match too: index 2 with its
    // text altered gives NO_POSITION.
    const int position = currentIndex();
    return position >= 0 && currentText() == itemText(position) ? position
                                                                : SortedChoiceList::NO_POSITION;
}

FieldEdit& SortedComboBox::TextField() const {
    // The cast is unchecked and relies on the FieldEdit the constructor installs.
    return *static_cast<FieldEdit*>(lineEdit());
}

}  // namespace fernwick
