#pragma once

#include <QPlainTextEdit>

namespace fernwick {

// The main window's transcript: a multi-line edit that the user may type
// into, whose lines never wrap, with a vertical scroll bar and no horizontal
// one. Enter is no line break here: it goes on to the dialog's default button.
class TranscriptEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TranscriptEdit(QWidget* parent = nullptr);

    // Replaces the whole text, whose lines end with CR LF, and shows it from
    // its first line with the caret at the start.
    void ReplaceText(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace fernwick
