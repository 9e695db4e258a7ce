/*
 * Checks that a combo box which sorts its items keeps each item's value attached while later
 * insertions move it, and that free text in its field counts as no selection. Positions are those
 * of the sorted list; values are the numbers given to AddItem.
 */
#include "desktop/qt/toolkit/SortedComboBox.h"

#include <gtest/gtest.h>

#include <QTest>

#include "desktop/qt/toolkit/FieldEdit.h"

namespace fernwick {
namespace {

// Labels handed over in list order; the list shows them sorted.
SortedComboBox& Fill(SortedComboBox& combo) {
    // AddItem returns the sorted position at that moment: 09 goes to 0, 02 before it to 0, and 05
    // between them to 1, which pushes 09 on to 2.
    EXPECT_EQ(combo.AddItem("00:1A:2B:00:00:09 - hall - node", 0), 0);
    // The label is Latin-1: the single byte E9 has to show as é.
    EXPECT_EQ(combo.AddItem("00:1A:2B:00:00:02 - caf\xE9 - node", 1), 0);
    EXPECT_EQ(combo.AddItem("00:1A:2B:00:00:05 - lab - node", 2), 1);
    return combo;
}

TEST(SortedComboBox, ItemsKeepTheirValuesWhenLaterOnesMoveThem) {
    SortedComboBox combo;
    Fill(combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QString::fromUtf8("00:1A:2B:00:00:02 - café - node"));
    EXPECT_EQ(combo.itemText(1), "00:1A:2B:00:00:05 - lab - node");
    EXPECT_EQ(combo.itemText(2), "00:1A:2B:00:00:09 - hall - node");
    EXPECT_EQ(combo.ItemValue(0), 1U);
    EXPECT_EQ(combo.ItemValue(1), 2U);
    EXPECT_EQ(combo.ItemValue(2), 0U);
    // Position 3 is one past the end and gives no value rather than a wrong one.
    EXPECT_EQ(combo.ItemValue(3), std::nullopt);
}

TEST(SortedComboBox, TypingOverTheTextFieldSelectsNothingAndAddsNothing) {
    SortedComboBox combo;
    Fill(combo).setCurrentIndex(2);
    EXPECT_EQ(combo.SelectedPosition(), 2);

    QTest::keyClicks(&combo.TextField(), "x");
    QTest::keyClick(&combo.TextField(), Qt::Key_Return);
    EXPECT_EQ(combo.SelectedPosition(), SortedChoiceList::NO_POSITION);
    EXPECT_EQ(combo.ItemValue(combo.SelectedPosition()), std::nullopt);
    EXPECT_EQ(combo.count(), 3);

    combo.setCurrentIndex(0);  // choosing from the list again
    EXPECT_EQ(combo.SelectedPosition(), 0);
}

}  // namespace
}  // namespace fernwick
