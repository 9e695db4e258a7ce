#include "desktop/qt/toolkit/FieldEdit.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

TEST(FieldEdit, TypingStopsAtTheLimitWhileLongerProgramTextStaysWhole) {
    FieldEdit edit;
    edit.SetTypingLimit(5);
    QTest::keyClicks(&edit, "abcdefg");
    EXPECT_EQ(edit.text(), "abcde");

    // A device may fill its field without a terminating NUL: more than the limit.
    edit.setText("far too long");
    EXPECT_EQ(edit.text(), "far too long");
    EXPECT_TRUE(edit.hasAcceptableInput());  // else Enter would not reach the dialog
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.text(), "far too long");

    // Shortening is always possible, even while the text is still too long.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "far too lon");
    EXPECT_TRUE(edit.hasAcceptableInput());
    QTest::keyClicks(&edit, "g");
    EXPECT_EQ(edit.text(), "far too lon");
}

TEST(FieldEdit, PastedTextIsCutAtTheLimit) {
    FieldEdit edit;
    edit.SetTypingLimit(8);
    edit.setText("abc");
    edit.end(false);
    edit.insert("defghijk");
    EXPECT_EQ(edit.text(), "abcdefgh");

    // Over a selection: the selection goes, and as much as fits comes in.
    edit.setSelection(1, 2);
    edit.insert("XYZWV");
    EXPECT_EQ(edit.text(), "aXYdefgh");
    EXPECT_EQ(edit.cursorPosition(), 3);
}

// Each line: the code page in use, what is inserted piece by piece, and what
// the field then holds.
TEST(FieldEdit, CharactersWithoutAByteInTheCodePageCannotBeTyped) {
    const struct {
        unsigned codePage;
        std::vector<const char*> inserted;
        const char* held;
    } cases[] = {
        {1252, {"€ é", "Ω", "😀", "Ж"}, "€ é"},
        {1251, {"Цех №1", "é", "😀", " ё"}, "Цех №1 ё"},
        {1253, {"Στάση", "Ж"}, "Στάση"},
    };
    for (const auto& c : cases) {
        UseTextCodePage(*CodePage::Find(c.codePage));
        FieldEdit edit;
        for (const char* text : c.inserted) {
            edit.insert(QString::fromUtf8(text));
        }
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.held)) << c.codePage;
    }
    UseTextCodePage(CodePage::Western());
}

TEST(FieldEdit, DigitsOnlyKeepsTheKeyboardToDigits) {
    FieldEdit edit;
    edit.SetDigitsOnly(true);
    QTest::keyClicks(&edit, "8a0-8 0+");
    EXPECT_EQ(edit.text(), "8080");

    edit.setText(" +12x");  // the program's text is not filtered
    QTest::keyClicks(&edit, "3y");
    EXPECT_EQ(edit.text(), " +12x3");
}

TEST(FieldEdit, UpperCaseConvertsTypedAndProgramText) {
    FieldEdit edit;
    edit.setText("before");
    edit.SetUpperCase(true);
    EXPECT_EQ(edit.text(), "BEFORE");

    edit.setText("node-7");
    EXPECT_EQ(edit.text(), "NODE-7");
    edit.clear();
    // Windows-1252 has no capital sharp s nor capital micro sign; it has Ÿ.
    QTest::keyClicks(&edit, QString::fromUtf8("straße µ ÿ"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("STRAßE µ Ÿ"));

    // Windows-1251 pairs its Cyrillic letters.
    UseTextCodePage(*CodePage::Find(1251));
    edit.clear();
    edit.insert(QString::fromUtf8("шлюз-ё"));  // keyClicks takes Latin-1 alone
    EXPECT_EQ(edit.text(), QString::fromUtf8("ШЛЮЗ-Ё"));
    UseTextCodePage(CodePage::Western());
}

TEST(FieldEdit, WithoutHorizontalScrollingTypingStopsAtTheVisibleWidth) {
    FieldEdit edit;
    edit.SetStopsAtVisibleWidth(true);
    edit.resize(80, edit.sizeHint().height());
    const QString wide(40, u'W');
    QTest::keyClicks(&edit, wide);
    EXPECT_FALSE(edit.text().isEmpty());
    EXPECT_LT(edit.text().size(), wide.size());
    EXPECT_LT(edit.fontMetrics().horizontalAdvance(edit.text()), edit.width());

    edit.setText(wide);
    EXPECT_EQ(edit.text(), wide);
}

}  // namespace
}  // namespace fernwick
