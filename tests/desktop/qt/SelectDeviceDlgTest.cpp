/*
 * Drives the device dialog as a user would, by keys, clicks and typed text, and checks the index
 * left in m_nSelected, the result code and whether the dialog is still open. Each test fills
 * m_labels before showing the dialog. The two labels are handed over in the reverse of their
 * sorted order, so code that mixes up a list position with the caller's index gives the wrong
 * number here.
 */
#include "desktop/qt/windows/SelectDeviceDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "GuiTestSupport.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/SortedComboBox.h"
#include "desktop/templates/ResourceIds.h"

namespace fernwick {
namespace {

// Handed over in list order: index 0 sorts behind index 1.
const std::vector<std::string> LABELS = {"00:1A:2B:00:00:09 - Hall A - Fernwick 198 gateway",
                                         "00:1A:2B:00:00:02 - Lab - Fernwick 198 gateway"};

class SelectDeviceDlgTest : public testing::Test {
  protected:
    // A constructor cannot hold an ASSERT, which returns from its function, so a failed show is
    // recorded and the test body still runs.
    SelectDeviceDlgTest() {
        dialog.m_labels = LABELS;
        EXPECT_TRUE(test::ShowActive(dialog));
    }

    // Both accessors dereference unchecked: the id must name a control of that class in this
    // dialog.
    SortedComboBox& List() const { return *dialog.ControlAs<SortedComboBox>(IDC_DEVICE_LIST); }
    QPushButton& Button(int id) const { return *dialog.ControlAs<QPushButton>(id); }

    CSelectDeviceDlg dialog;
};

TEST_F(SelectDeviceDlgTest, ListsTheLabelsSortedWithTheFirstPreselectedAndEnterTakesIt) {
    ASSERT_EQ(List().count(), 2);
    EXPECT_EQ(List().itemText(0).toStdString(), LABELS[1]);
    EXPECT_EQ(List().itemText(1).toStdString(), LABELS[0]);
    EXPECT_EQ(List().currentText().toStdString(), LABELS[1]);
    EXPECT_EQ(QApplication::focusWidget(), &Button(ID_OK));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nSelected, 1U);  // the caller's index, not the position
}

TEST_F(SelectDeviceDlgTest, TheOtherItemGivesItsOwnIndex) {
    // Position 1 shows LABELS[0], so the expected choice is 0.
    List().setCurrentIndex(1);
    Button(ID_OK).click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nSelected, 0U);
}

TEST(SelectDeviceDlg, CancelEscapeAndTheCloseBoxChooseNothing) {
    // Each way runs on a dialog of its own, since the one before is already closed.
    const std::function<void(CSelectDeviceDlg&)> cancels[] = {
        [](CSelectDeviceDlg& d) { d.ControlAs<QPushButton>(ID_CANCEL)->click(); },
        [](CSelectDeviceDlg& d) {
            QTest::keyClick(d.ControlAs<QPushButton>(ID_OK), Qt::Key_Escape);
        },
        [](CSelectDeviceDlg& d) { d.close(); },
    };
    for (std::size_t i = 0; i < std::size(cancels); ++i) {
        CSelectDeviceDlg dialog;
        dialog.m_labels = LABELS;
        ASSERT_TRUE(test::ShowActive(dialog));
        cancels[i](dialog);
        EXPECT_FALSE(dialog.isVisible()) << i;
        // Rejected is also the result of a dialog that was never closed, so the visibility check
        // above is what proves the closing.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << i;
        EXPECT_EQ(dialog.m_nSelected, std::nullopt) << i;
    }
}

struct TypedCase {
    const char* typed;
    std::optional<std::size_t> chosen;  // nothing: the dialog stays open
};

TEST(SelectDeviceDlg, TypedTextChoosesTheItemItNamesOrElseKeepsTheDialogOpen) {
    const TypedCase cases[] = {
        {"00:1a:2b:00:00:09 - hall a - fernwick 198 gateway", 0},  // a whole text, any case
        {"  00:1A:2B:00:00:02 - Lab - Fernwick 198 gateway ", 1},  // blanks around it
        {"00:1a:2b:00:00:02", 1},                                  // the beginning of one text only
        {"00:1A:2B:00:00:0", std::nullopt},                        // the beginning of both
        {"Lab", std::nullopt},
        {"\b", std::nullopt},  // emptied
    };
    for (const TypedCase& c : cases) {
        CSelectDeviceDlg dialog;
        dialog.m_labels = LABELS;
        ASSERT_TRUE(test::ShowActive(dialog));
        auto* list = dialog.ControlAs<SortedComboBox>(IDC_DEVICE_LIST);
        FieldEdit& field = list->TextField();
        list->setFocus();
        // With the old text selected, the first key replaces it; for "\b" a single backspace
        // therefore empties the whole field.
        field.selectAll();
        test::TypeIntoFocus(c.typed);
        dialog.ControlAs<QPushButton>(ID_OK)->click();

        EXPECT_EQ(dialog.m_nSelected, c.chosen) << c.typed;
        // The test is whether an index is present, not its value: a chosen index 0 counts as a
        // choice and must close the dialog.
        EXPECT_EQ(dialog.isVisible(), !c.chosen) << c.typed;
        if (!c.chosen) {
            EXPECT_TRUE(test::HoldsFocus(list, QApplication::focusWidget())) << c.typed;
            // After a refusal the whole text is selected again, so the user can type over it at
            // once.
            EXPECT_EQ(field.selectedText(), field.text()) << c.typed;
        }
    }
}

}  // namespace
}  // namespace fernwick
