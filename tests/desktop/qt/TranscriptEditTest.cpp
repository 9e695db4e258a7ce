#include "desktop/qt/toolkit/TranscriptEdit.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>

#include "GuiTestSupport.h"

namespace fernwick {
namespace {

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
    ASSERT_GT(edit.verticalScrollBar()->value(), 0);

    edit.ReplaceText(LongTranscript("second"));
    EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
    EXPECT_EQ(edit.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_EQ(edit.document()->firstBlock().text(), "second");
    EXPECT_EQ(edit.blockCount(), 202);  // CR LF is one line break; the last line is empty
    EXPECT_FALSE(edit.toPlainText().contains(u'\r'));
}

}  // namespace
}  // namespace fernwick
