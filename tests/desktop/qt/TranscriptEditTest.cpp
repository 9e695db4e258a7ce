/*
 * Checks a text control that shows transcripts with CR LF line ends. ReplaceText sets the whole
 * text and serves as the yardstick: ShowTranscript, called twice in a row, must end in the same
 * state as ReplaceText of the second transcript in a fresh control. In both cases the view and the
 * caret end at the start.
 */
#include "desktop/qt/toolkit/TranscriptEdit.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>

#include "GuiTestSupport.h"

namespace fernwick {
namespace {

// Makes the text both longer and wider than the control, so that it can scroll in both directions.
QString LongTranscript(const QString& heading) {
    QString text = heading + "\r\n";
    for (int i = 0; i < 200; ++i) {
        text += QString("192.168.1.%1 a device description far wider than the control\r\n").arg(i);
    }
    return text;
}

TEST(TranscriptEdit, ReplacedTextShowsFromItsFirstLineWithTheCaretAtTheStart) {
    TranscriptEdit edit;
    edit.resize(300, 200);
    ASSERT_TRUE(test::ShowActive(edit));
    edit.ReplaceText(LongTranscript("first"));
    edit.moveCursor(QTextCursor::End);  // the user scrolls to the end
    // Without this the later check for 0 would prove nothing, as the view might never have left
    // the top.
    ASSERT_GT(edit.verticalScrollBar()->value(), 0);

    edit.ReplaceText(LongTranscript("second"));
    EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
    EXPECT_EQ(edit.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_EQ(edit.document()->firstBlock().text(), "second");
    // The heading and 200 device lines make 201 lines, and the empty one after the last CR LF
    // makes 202.
    EXPECT_EQ(edit.blockCount(), 202);  // CR LF is one line break; the last line is empty
    EXPECT_FALSE(edit.toPlainText().contains(u'\r'));
}

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

struct ShowCase {
    const char* name;
    std::string first;
    std::string second;
    bool typedBetween;  // the user types into the control between the two
};

// However the second transcript is shown, added to the first or replacing
// it, the control ends up as ReplaceText of it alone leaves a fresh one.
TEST(TranscriptEdit, ShowingATranscriptGivesWhatReplacingTheWholeTextGives) {
    const std::string heading = "Searching for remote devices, please wait.\r\n\r\n";
    const std::string block =
        "10.77.1.1 ---> Fernwick 198\r\n    Location: Hall A\r\n"
        "    MAC: 00:1A:2B:00:00:09\r\n\r\n";
    // Most risky is adding only the new part. After "A\r" the rest begins with "\n", which must
    // not become a second line break. Typed text must not survive in front of the added part. In
    // the last case 20 blocks of four lines grow to 22, far below the visible part.
    const ShowCase cases[] = {
        {"continued", heading, heading + block + block, false},
        {"unchanged", heading + block, heading + block, false},
        {"from empty", "", heading, false},
        {"a new heading", heading + block, "Sending new configuration\r\n\r\n", false},
        {"shorter", heading + block, heading, false},
        {"typed into", heading, heading + block, true},
        {"CR LF cut in two", heading + "A\r", heading + "A\r\nB\r\n", false},
        {"CR alone and CR CR LF", heading, heading + "A\rB\r\r\nC\n\xFC\r\n", false},
        {"no line end at the end", heading, heading + "partial", false},
        {"added below the view", heading + Repeated(block, 20), heading + Repeated(block, 22),
         false},
    };
    for (const ShowCase& c : cases) {
        TranscriptEdit shown;
        shown.resize(300, 100);
        ASSERT_TRUE(test::ShowActive(shown));
        shown.ShowTranscript(c.first);
        if (c.typedBetween) {
            QTest::keyClicks(&shown, "typed");
        }
        // Moves caret and view away from the start, so the zeros expected below are the work of
        // the second ShowTranscript.
        shown.moveCursor(QTextCursor::End);
        shown.ShowTranscript(c.second);

        TranscriptEdit replaced;
        // The same size gives both the same visible area, without which the scroll ranges could
        // not be compared.
        replaced.resize(shown.size());
        ASSERT_TRUE(test::ShowActive(replaced));
        // Latin-1 maps each byte to one character, so FC becomes ü; the length is passed
        // explicitly.
        replaced.ReplaceText(QString::fromLatin1(c.second.data(), qsizetype(c.second.size())));
        QApplication::processEvents();  // the scroll bars follow the text
        EXPECT_EQ(shown.toPlainText(), replaced.toPlainText()) << c.name;
        EXPECT_EQ(shown.verticalScrollBar()->maximum(), replaced.verticalScrollBar()->maximum())
            << c.name;
        EXPECT_EQ(shown.blockCount(), replaced.blockCount()) << c.name;
        EXPECT_EQ(shown.textCursor().position(), 0) << c.name;
        EXPECT_EQ(shown.verticalScrollBar()->value(), 0) << c.name;
        // Undo must not be able to bring back an earlier transcript or typed text.
        EXPECT_FALSE(shown.document()->isUndoAvailable()) << c.name;
    }
}

}  // namespace
}  // namespace fernwick
