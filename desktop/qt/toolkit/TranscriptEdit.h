#pragma once

#include <string_view>

#include <QPlainTextEdit>

#include "dialogs/ShownTranscript.h"

namespace fernwick {

// The main window's transcript: a multi-line edit that the user may type
// into, whose lines never wrap, with a vertical scroll bar and no horizontal
// one. Enter is no line break here: it goes on to the dialog's default button;
// Tab moves the focus on, as in a dialog.
class TranscriptEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TranscriptEdit(QWidget* parent = nullptr);

    // Replaces the whole text, whose lines end with CR LF, and shows it from
    // its first line with the caret at the start.
    void ReplaceText(const QString& text);

    // Shows `transcript` (bytes of the code page, CR LF line ends) exactly as
    // ReplaceText would. When it extends the transcript shown last and the
    // user has not changed the text since (ShownTranscript), only the rest is
    // added, so that only the new lines are laid out, and repainted where
    // they show.
    void ShowTranscript(std::string_view transcript);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void SetWholeText(const QString& text);
    void AppendLines(const QString& lines);
    bool EndIsBelowView() const;
    void ReportSizeLater();
    static void InsertLineByLine(QTextCursor& end, const QString& lines);
    void ShowFirstLine();

    ShownTranscript m_shown;
    bool m_changing = false;  // the change under way is the program's own
    bool m_sizeReportPending = false;
};

}  // namespace fernwick
