/*
 * Opens a live dialog with two line edits and shows one validation message over it. The box's
 * properties are recorded from inside its modal loop, and focus and selection are checked once the
 * call has returned.
 */
#include "desktop/qt/toolkit/ValidationMessage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "GuiTestSupport.h"

namespace fernwick {
namespace {

TEST(ValidationMessage, WarnsUnderTheProgramsNameThenSelectsTheFailingField) {
    QDialog dialog;
    auto* other = new QLineEdit("other", &dialog);
    auto* field = new QLineEdit("65536", &dialog);
    field->move(0, 40);
    ASSERT_TRUE(test::ShowActive(dialog));
    // Focus starts on the other field, so finding it on `field` afterwards has to come from the
    // call under test.
    other->setFocus();

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QWidget* parent = nullptr;
    test::NextModal answer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    ShowValidationMessage(dialog, "Please enter an integer between 0 and 65535.", *field);

    EXPECT_EQ(title, "fernwick_desktop_tests");  // the test program's file name
    EXPECT_EQ(title, ApplicationTitle());
    EXPECT_EQ(text, "Please enter an integer between 0 and 65535.");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(parent, &dialog);
    // The dialog remembers its focus child even while inactive; QApplication::focusWidget is null
    // until one of the program's windows is active, hence the wait before the second check.
    EXPECT_EQ(dialog.focusWidget(), field);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));  // the dialog is active again
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), "65536");
}

}  // namespace
}  // namespace fernwick
