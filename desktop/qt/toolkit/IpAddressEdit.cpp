/*
 * Builds one address field from a row of single-number line edits with dots between them, and
 * makes the row behave as one control. The validator limits what each number can hold, while the
 * event filter sees key presses before the line edits do and turns dots, arrows and Backspace at
 * an edge into moves between numbers. Both the filter and the automatic advance after a full
 * number go through MoveTo. The address itself is not stored: it is put together from the texts
 * when asked for.
 */
#include "desktop/qt/toolkit/IpAddressEdit.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace fernwick {
namespace {

constexpr int MAX_DIGITS = 3;
constexpr unsigned MAX_NUMBER = 255;

// Up to three digits with a value of at most 255, or nothing. Never
// Intermediate, so that Enter reaches the dialog.
class NumberValidator final : public QValidator {
  public:
    using QValidator::QValidator;

    // The length is checked before the value, so toUInt meets 999 at most. "255" and "007" pass,
    // "256" and "0001" do not; an empty text passes, or a number could not be cleared for
    // retyping.
    State validate(QString& input, int&) const override {
        const bool digits =
            std::all_of(input.begin(), input.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits || input.size() > MAX_DIGITS) {
            return Invalid;
        }
        return input.isEmpty() || input.toUInt() <= MAX_NUMBER ? Acceptable : Invalid;
    }
};

}  // namespace

IpAddressEdit::IpAddressEdit(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    layout->setSpacing(0);
    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setAlignment(Qt::AlignCenter);
            layout->addWidget(dot);
        }
        auto* number = new QLineEdit(this);
        number->setFrame(false);
        number->setAlignment(Qt::AlignCenter);
        number->setValidator(new NumberValidator(number));
        number->setInputMethodHints(Qt::ImhDigitsOnly);
        // Tab reaches the control through its first number only.
        number->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        // The filter has to sit on the line edits, since they hold the focus and receive the keys,
        // not the frame.
        number->installEventFilter(this);
        // textEdited is emitted for the user's edits but not for setText, so SetAddress does not
        // move the focus. The caret must stand behind the third digit: completing "12" to "312" at
        // the front leaves it at 1, and the user stays in that number.
        connect(number, &QLineEdit::textEdited, this, [this, i, number](const QString& text) {
            if (text.size() == MAX_DIGITS && number->cursorPosition() == MAX_DIGITS &&
                i + 1 < m_numbers.size()) {
                MoveTo(i + 1, -1);
            }
        });
        layout->addWidget(number, 1);
        m_numbers[i] = number;
    }
    // Focus given to the control as a whole lands in its first number.
    setFocusProxy(m_numbers.front());
}

std::uint32_t IpAddressEdit::Address() const {
    std::uint32_t address = 0;
    for (const QLineEdit* number : m_numbers) {
        address = (address << 8) | number->text().toUInt();  // "" gives 0
    }
    return address;
}

void IpAddressEdit::SetAddress(std::uint32_t address) {
    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
        // With four numbers the shifts are 24, 16, 8 and 0, the reverse of how Address packs them.
        const auto shift = 8 * (m_numbers.size() - 1 - i);
        m_numbers[i]->setText(QString::number((address >> shift) & 0xFFU));
    }
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QFrame::eventFilter(watched, event);
    }
    const auto found = std::find(m_numbers.begin(), m_numbers.end(), watched);
    if (found == m_numbers.end()) {
        return QFrame::eventFilter(watched, event);
    }
    const auto index = static_cast<std::size_t>(found - m_numbers.begin());
    const QLineEdit& number = **found;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A selection rules out both edges, so that Backspace deletes it and an arrow key collapses it
    // as in any line edit.
    const bool atStart = number.cursorPosition() == 0 && !number.hasSelectedText();
    const bool atEnd = number.cursorPosition() == number.text().size() && !number.hasSelectedText();
    const bool hasNext = index + 1 < m_numbers.size();
    if (key->text() == QStringLiteral(".")) {
        // After a third digit has moved on, the dot that follows stays put.
        if (hasNext && !number.text().isEmpty()) {
            MoveTo(index + 1, -1);
        }
        // The dot is consumed even when the caret does not move, as it is never part of a number's
        // text.
        return true;
    }
    if (key->key() == Qt::Key_Right && atEnd && hasNext) {
        MoveTo(index + 1, 0);
        return true;
    }
    // Backspace at the start only moves the caret behind the previous number's last digit; it
    // takes a second press to delete that digit.
    if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Backspace) && atStart && index > 0) {
        MoveTo(index - 1, static_cast<int>(m_numbers[index - 1]->text().size()));
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Puts the caret into the number at `index`: at `cursor`, or with the whole
// number selected for -1.
void IpAddressEdit::MoveTo(std::size_t index, int cursor) {
    QLineEdit& number = *m_numbers[index];
    // With this reason QLineEdit does not select its text on its own, as it does for Tab, so the
    // caret or selection set below is what the user sees.
    number.setFocus(Qt::OtherFocusReason);
    if (cursor < 0) {
        number.selectAll();
    } else {
        number.setCursorPosition(cursor);
    }
}

}  // namespace fernwick
