#include "desktop/qt/toolkit/TranscriptEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>

#include "desktop/qt/toolkit/CodePageText.h"
#include "desktop/qt/toolkit/TranscriptScrollBar.h"

namespace fernwick {
namespace {

QString WithLineFeeds(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A line break as QTextCursor::insertText takes one: CR LF, LF or CR alone.
bool IsBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

}  // namespace

TranscriptEdit::TranscriptEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBar(new TranscriptScrollBar(Qt::Vertical, this));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // Whatever changes the text but the program, the user typing or pasting,
    // means the next transcript is shown whole again.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!m_changing) {
            m_shown.Forget();
        }
    });
}

void TranscriptEdit::ReplaceText(const QString& text) {
    SetWholeText(text);
    m_shown.Forget();
}

void TranscriptEdit::ShowTranscript(std::string_view transcript) {
    const std::optional<std::string_view> added = m_shown.Change(transcript);
    if (!added) {
        SetWholeText(CodePageToQString(transcript));
        return;
    }
    if (!added->empty()) {
        AppendLines(WithLineFeeds(CodePageToQString(*added)));
    }
    ShowFirstLine();
}

void TranscriptEdit::SetWholeText(const QString& text) {
    m_changing = true;
    setPlainText(WithLineFeeds(text));
    m_changing = false;
    ShowFirstLine();
}

void TranscriptEdit::AppendLines(const QString& lines) {
    m_changing = true;
    document()->setUndoRedoEnabled(false);  // none of it to undo, as after setPlainText
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    if (EndIsBelowView()) {
        // Nothing to repaint but the scroll bar. The layout would report each
        // line's block and size as they come, and each report walks the
        // blocks near the view; one size report for the whole text does.
        {
            const QSignalBlocker quiet(layout);
            end.insertText(lines);
        }
        ReportSizeLater();
    } else {
        InsertLineByLine(end, lines);
    }
    document()->setUndoRedoEnabled(true);
    m_changing = false;
}

// The scroll bar's range follows in the same pass of the event loop, before
// the paint, once for every line added since: finding the range lays out the
// last lines, their text shaped, which the tick then leaves to the view.
void TranscriptEdit::ReportSizeLater() {
    if (m_sizeReportPending) {
        return;
    }
    m_sizeReportPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_sizeReportPending = false;
            QAbstractTextDocumentLayout* layout = document()->documentLayout();
            emit layout->documentSizeChanged(layout->documentSize());
        },
        Qt::QueuedConnection);
}

// Counted in lines, without walking the blocks: every block is one line of
// the one font, as lines never wrap, and a line is at least the font's height
// less the pixel its rounding may add. An end taken for visible when it is
// just below is only added line by line.
bool TranscriptEdit::EndIsBelowView() const {
    const int lines =
        document()->lastBlock().firstLineNumber() - firstVisibleBlock().firstLineNumber();
    return lines * (fontMetrics().height() - 1) >= viewport()->height();
}

// One insertion per line, each beginning with its line break: the layout then
// sees one block added at the end and repaints that block alone, where an
// insertion of several lines repaints the whole view. The blocks are those
// setPlainText makes of the same text.
void TranscriptEdit::InsertLineByLine(QTextCursor& end, const QString& lines) {
    qsizetype start = 0;
    qsizetype i = 0;
    while (i <= lines.size()) {
        if (i < lines.size() && !IsBreak(lines[i])) {
            ++i;
            continue;
        }
        const QStringView line = QStringView(lines).mid(start, i - start);
        if (start == 0) {
            if (!line.isEmpty()) {
                end.insertText(line.toString());
            }
        } else if (!line.isEmpty()) {
            end.insertText(QStringLiteral("\n") + line.toString());
        } else {
            // A line break alone ends the block before the last: the layout
            // would repaint everything. A space after it keeps the change in
            // the new last block, and the space goes again.
            end.insertText(QStringLiteral("\n "));
            end.deletePreviousChar();
        }
        if (i + 1 < lines.size() && lines[i] == u'\r' && lines[i + 1] == u'\n') {
            ++i;
        }
        start = ++i;
    }
}

void TranscriptEdit::ShowFirstLine() {
    if (textCursor().position() != 0 || textCursor().hasSelection()) {
        moveCursor(QTextCursor::Start);
    }
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void TranscriptEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();  // the dialog takes it
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The menu key asks for the window's menu, not for the edit's own.
void TranscriptEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    QPlainTextEdit::contextMenuEvent(event);
}

}  // namespace fernwick
