#include "desktop/qt/toolkit/FieldEdit.h"

#include <algorithm>

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "desktop/qt/toolkit/CodePageText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// QLineEdit keeps this many pixels free at either side of its text.
constexpr int TEXT_SIDE_MARGIN = 2;

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// By the code page's own case pairs, so that a letter only becomes a capital
// the devices' character set has ('ß' and 'µ' have none).
void ConvertToUpperCase(QString& text) {
    for (QChar& c : text) {
        if (const auto bytes = QStringToCodePage(QStringView(&c, 1))) {
            const auto upper = TextCodePage().Upper(static_cast<std::uint8_t>((*bytes)[0]));
            c = QChar(static_cast<char16_t>(TextCodePage().ToUnicode(upper)));
        }
    }
}

}  // namespace

class FieldEdit::Rules final : public QValidator {
  public:
    explicit Rules(FieldEdit& edit) : QValidator(&edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override { return m_edit.Check(input, pos); }

  private:
    FieldEdit& m_edit;
};

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new Rules(*this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_textBefore = text; });
}

void FieldEdit::SetTypingLimit(int maxChars) {
    m_typingLimit = maxChars;
}

void FieldEdit::SetStopsAtVisibleWidth(bool stops) {
    m_stopsAtVisibleWidth = stops;
}

void FieldEdit::SetDigitsOnly(bool digitsOnly) {
    m_digitsOnly = digitsOnly;
    setInputMethodHints(digitsOnly ? Qt::ImhDigitsOnly : Qt::ImhNone);
}

void FieldEdit::SetUpperCase(bool upperCase) {
    m_upperCase = upperCase;
    if (upperCase) {
        QString shown = text();
        ConvertToUpperCase(shown);
        setText(shown);
    }
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The dialog manager selects the whole text of the field it gives the
    // focus to as the dialog opens or comes back, as Tab does.
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        selectAll();
    }
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable =
        std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); });
    if (m_digitsOnly && printable && !std::all_of(typed.begin(), typed.end(), IsAsciiDigit)) {
        event->accept();  // swallowed, as the Windows field does with a non-digit
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QValidator::State FieldEdit::Check(QString& text, int& cursor) const {
    if (m_upperCase) {
        ConvertToUpperCase(text);
    }
    // Text the program set, or text already standing: never refused.
    if (!isModified() || text == m_textBefore) {
        return QValidator::Acceptable;
    }
    if (!QStringToCodePage(text)) {
        return QValidator::Invalid;
    }
    // What the user inserted lies between the parts common to the text before and after.
    const qsizetype shorter = std::min(text.size(), m_textBefore.size());
    qsizetype prefix = 0;
    while (prefix < shorter && text[prefix] == m_textBefore[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           text[text.size() - 1 - suffix] == m_textBefore[m_textBefore.size() - 1 - suffix]) {
        ++suffix;
    }
    qsizetype insertedEnd = text.size() - suffix;
    const qsizetype insertedEndBefore = insertedEnd;
    while (insertedEnd > prefix && !FitsLimits(text)) {
        text.remove(--insertedEnd, 1);
    }
    if (insertedEnd != insertedEndBefore) {
        if (text == m_textBefore) {
            return QValidator::Invalid;  // nothing of it got in
        }
        cursor = static_cast<int>(insertedEnd);
    }
    return QValidator::Acceptable;
}

bool FieldEdit::FitsLimits(const QString& text) const {
    if (m_typingLimit && text.size() > *m_typingLimit) {
        return false;
    }
    return !m_stopsAtVisibleWidth || fontMetrics().horizontalAdvance(text) <= VisibleTextWidth();
}

int FieldEdit::VisibleTextWidth() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    // One pixel stays free for the caret behind the last character.
    return contents.width() - margins.left() - margins.right() - 2 * TEXT_SIDE_MARGIN - 1;
}

}  // namespace fernwick
