#pragma once

#include <optional>

#include <QLineEdit>
#include <QString>
#include <QValidator>

namespace fernwick {

// A single-line edit field with the typing rules of the Windows edit styles
// the dialogs use. The rules stop what the user types or pastes; text that
// the program sets is never cut or refused, and can always be shortened.
// Whatever the user inserts is cut at the first character that would break a
// limit. Characters without a byte of the code page cannot be typed at all, since
// every field's text goes into the record as those bytes.
class FieldEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit FieldEdit(QWidget* parent = nullptr);

    // At most `maxChars` characters can be typed or pasted.
    void SetTypingLimit(int maxChars);
    // The field does not scroll sideways: typing stops at its visible width.
    void SetStopsAtVisibleWidth(bool stops);
    // Only the digits 0 to 9 come in from the keyboard; pasted and
    // program-set text is kept as it is.
    void SetDigitsOnly(bool digitsOnly);
    // Every character entering the field, the program's text included, is
    // converted to upper case where the code page has its capital.
    void SetUpperCase(bool upperCase);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    class Rules;

    // The validator's verdict on `text`, cutting what the user inserted where
    // it breaks a limit. Never Intermediate: that would keep Enter from
    // reaching the dialog.
    QValidator::State Check(QString& text, int& cursor) const;
    bool FitsLimits(const QString& text) const;
    int VisibleTextWidth() const;

    std::optional<int> m_typingLimit;
    bool m_stopsAtVisibleWidth = false;
    bool m_digitsOnly = false;
    bool m_upperCase = false;
    QString m_textBefore;  // the text as it stood before the change being checked
};

}  // namespace fernwick
