/*
 * Drives the device configuration dialog through its controls and checks what the fields show,
 * what they let a user type, what OK refuses and what ends up in m_entry. The fixture puts a found
 * device into m_entry and then shows the dialog, which fills the fields from it. OK either shows
 * one message and leaves m_entry unchanged, or accepts and writes the fields back, the password
 * included. ForgetPassword then has to clear the password from the entry, the field and any buffer
 * left behind by a move.
 */
#include "desktop/qt/windows/ConfigDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "WindowTestSupport.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/IpAddressEdit.h"
#include "desktop/templates/ResourceIds.h"
#include "protocol/TextCodePage.h"
#include "support/ConfigDialogCases.h"

namespace fernwick {
namespace {

using test::FoundDevice;

class ConfigDlgTest : public testing::Test {
  protected:
    ConfigDlgTest() {
        // The entry has to be in place before the dialog is shown, since the tests find its values
        // in the fields without a further call.
        dialog.m_entry = FoundDevice();
        // A fatal ASSERT cannot be used in a constructor, so a failure here is recorded and the
        // test body still runs.
        EXPECT_TRUE(test::ShowActive(dialog));
    }

    FieldEdit& Edit(int id) const { return *dialog.ControlAs<FieldEdit>(id); }
    QCheckBox& Box(int id) const { return *dialog.ControlAs<QCheckBox>(id); }
    IpAddressEdit& Address(int id) const { return *dialog.ControlAs<IpAddressEdit>(id); }
    // A refused OK opens a modal message box and the click returns only once that is closed, so a
    // test that expects one keeps a MessageBoxes alive across this call.
    void ClickOk() const { dialog.ControlAs<QPushButton>(ID_OK)->click(); }

    CConfigDlg dialog;
};

TEST_F(ConfigDlgTest, OpensWithTheRecordsValuesAndEmptyCredentials) {
    EXPECT_EQ(Edit(IDC_LOCATION).text(), "Hall A");
    // The first field has the focus with its whole text selected, so that typing replaces the old
    // location.
    EXPECT_EQ(QApplication::focusWidget(), &Edit(IDC_LOCATION));
    EXPECT_EQ(Edit(IDC_LOCATION).selectedText(), "Hall A");
    EXPECT_TRUE(Box(IDC_USE_DHCP).isChecked());
    EXPECT_FALSE(Box(IDC_USE_NETBIOS).isChecked());
    EXPECT_EQ(Address(IDC_IP_ADDRESS).Address(), 0x0A000001U);
    EXPECT_EQ(Address(IDC_SUBNET_MASK).Address(), 0xFFFF0000U);
    EXPECT_EQ(Address(IDC_GATEWAY).Address(), 0x0A4D0001U);
    EXPECT_EQ(Address(IDC_DNS).Address(), 0x08080808U);
    EXPECT_EQ(Edit(IDC_HTTP_PORT).text(), "8080");
    EXPECT_EQ(Edit(IDC_MODBUS_PORT).text(), "502");
    EXPECT_EQ(Edit(IDC_NETBIOS_NAME).text(), "GW-A");  // upper-case fields
    EXPECT_EQ(Edit(IDC_DOMAIN_NAME).text(), "PLANT.LAN");
    EXPECT_EQ(Edit(IDC_USERNAME).text(), "");  // whatever the record's user_name
    EXPECT_EQ(Edit(IDC_PASSWORD).text(), "");
    EXPECT_EQ(Edit(IDC_PASSWORD).echoMode(), QLineEdit::Password);
}

struct TypingCase {
    int id;
    QString typed;
    QString kept;
};

TEST_F(ConfigDlgTest, FieldsTakeWhatTheirLimitsAndStylesLetThrough) {
    const QString forty(40, u'x');
    // The 16 characters of gateway-a-hall-b lose the last one to a limit of 15, while
    // plant.example.x has exactly 15 and stays whole. The port fields drop everything but digits,
    // so 8a0-8 becomes 808.
    const TypingCase cases[] = {
        {IDC_LOCATION, forty, QString(39, u'x')},
        {IDC_NETBIOS_NAME, "gateway-a-hall-b", "GATEWAY-A-HALL-"},
        {IDC_DOMAIN_NAME, "plant.example.x", "PLANT.EXAMPLE.X"},
        {IDC_USERNAME, forty, QString(32, u'x')},
        {IDC_PASSWORD, forty, QString(32, u'x')},
        {IDC_HTTP_PORT, "8a0-8 ", "808"},
        {IDC_MODBUS_PORT, "+1502", "1502"},
    };
    for (const TypingCase& c : cases) {
        Edit(c.id).setFocus();
        // With the old text selected, the first key replaces it; otherwise it would use up part of
        // the field's limit.
        Edit(c.id).selectAll();
        test::TypeIntoFocus(c.typed);
        EXPECT_EQ(Edit(c.id).text(), c.kept) << c.id;
    }
}

struct RefusedStep {
    int id;  // the field the message is about
    QString message;
    QString mended;  // what the user then puts there
};

TEST_F(ConfigDlgTest, EachFailedOkShowsOneMessageInDataExchangeOrder) {
    // Program-set texts pass the typing limits, as a device's full-width text does.
    Edit(IDC_LOCATION).setText(QString(40, u'L'));
    Edit(IDC_NETBIOS_NAME).setText(QString(16, u'N'));
    Edit(IDC_USERNAME).setText(QString(33, u'u'));
    // 65536 is one past the range and the empty port holds no number at all, so the two get
    // different messages.
    Edit(IDC_HTTP_PORT).setText("65536");
    Edit(IDC_MODBUS_PORT).setText("");
    // All five fields are wrong at once. Each OK stops at the first wrong one and each step mends
    // just that one, so the list spells out the order of the checks, which is not the order in
    // which the fields were set above.
    const RefusedStep steps[] = {
        {IDC_NETBIOS_NAME, "Please enter no more than 15 characters.", "GW-A"},
        {IDC_USERNAME, "Please enter no more than 32 characters.", "admin"},
        {IDC_LOCATION, "Please enter no more than 39 characters.", "Hall B"},
        {IDC_MODBUS_PORT, "Please enter a positive integer.", "502"},
        {IDC_HTTP_PORT, "Please enter an integer between 0 and 65535.", "80"},
    };
    // A refused OK must not write even the fields that passed, so the entry is compared with this
    // copy after each step.
    const DeviceEntry before = dialog.m_entry;
    for (const RefusedStep& step : steps) {
        // Made anew for each step, so the count covers this OK alone.
        test::MessageBoxes boxes;
        ClickOk();
        ASSERT_EQ(boxes.texts.size(), 1U) << step.id;
        EXPECT_EQ(boxes.texts[0], step.message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), &Edit(step.id)) << step.id;
        EXPECT_EQ(Edit(step.id).selectedText(), Edit(step.id).text()) << step.id;
        EXPECT_EQ(dialog.m_entry, before);
        Edit(step.id).setText(step.mended);
    }
    // Should a message still come up, this answers and records it, where the click would otherwise
    // wait for a user.
    test::MessageBoxes none;
    ClickOk();
    EXPECT_TRUE(none.texts.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_entry.m_record.location(), "Hall B");
}

// An input method or an assistive tool can set what the typing rules refuse.
TEST_F(ConfigDlgTest, OkRefusesACharacterWithoutAByteWhereverItCameFrom) {
    const DeviceEntry before = dialog.m_entry;
    for (const int id : {IDC_LOCATION, IDC_PASSWORD}) {
        Edit(id).setText(u8"Hall \u2192 B");  // →
        test::MessageBoxes boxes;
        ClickOk();
        ASSERT_EQ(boxes.texts.size(), 1U) << id;
        EXPECT_EQ(boxes.texts[0], QString::fromStdString(OutsideCodePageMessage()));
        EXPECT_EQ(dialog.focusWidget(), &Edit(id)) << id;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.m_entry, before);
        // Mended so that the password is the only wrong field in the second pass.
        Edit(id).setText("Hall B");
    }
}

TEST_F(ConfigDlgTest, OkWritesTheEditsIntoTheRecordAndKeepsTheRest) {
    Box(IDC_USE_DHCP).click();
    Box(IDC_USE_NETBIOS).click();
    Address(IDC_IP_ADDRESS).SetAddress(0xC0A8010A);  // 192.168.1.10
    Address(IDC_DNS).Number(3).clear();              // an empty number counts as 0
    Edit(IDC_LOCATION).setText("Lab");
    // 0 and 65535 are the two ends of the range a port may have, and both are accepted.
    Edit(IDC_HTTP_PORT).setText("0");
    Edit(IDC_MODBUS_PORT).setText("65535");
    Edit(IDC_USERNAME).setText("service");
    Edit(IDC_PASSWORD).setText("hall-b");
    ClickOk();

    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    test::ExpectEditsWritten(dialog.m_entry);
    EXPECT_EQ(dialog.m_entry.m_record.dns(), 0x08080800U);
}

TEST_F(ConfigDlgTest, ForgettingThePasswordLeavesItNowhereInTheDialog) {
    Edit(IDC_USERNAME).setText("service");
    // Typed key by key because that builds an undo history, from which the password could come
    // back; setting the text of a QLineEdit would clear the history and leave the undo check below
    // nothing to show.
    QTest::keyClicks(&Edit(IDC_PASSWORD), "hall-b");
    ClickOk();
    ASSERT_EQ(dialog.m_entry.m_strPassword, "hall-b");

    dialog.ForgetPassword();
    EXPECT_EQ(dialog.m_entry.m_strPassword, "");
    EXPECT_EQ(Edit(IDC_PASSWORD).text(), "");
    EXPECT_FALSE(Edit(IDC_PASSWORD).isUndoAvailable());
    EXPECT_EQ(dialog.m_entry.m_record.user_name(), "service");  // the rest stays
}

// The window moves the edited entry out of the dialog: a short password stays
// in the moved-from string's own buffer, and forgetting wipes it there too.
TEST_F(ConfigDlgTest, ForgettingThePasswordWipesWhatMovingTheEntryOutLeft) {
    Edit(IDC_USERNAME).setText("service");
    QTest::keyClicks(&Edit(IDC_PASSWORD), test::SHORT_PASSWORD);
    ClickOk();
    const DeviceEntry handedOn = std::move(dialog.m_entry);
    ASSERT_EQ(handedOn.m_strPassword, test::SHORT_PASSWORD);
    const std::string& left = dialog.m_entry.m_strPassword;
    // The moved-from string is empty, with a NUL over its first character, so the rest of the
    // password is looked for from the second one on. Without this leftover the final check would
    // prove nothing.
    ASSERT_NE(test::Storage(left).find(test::SHORT_PASSWORD + 1), std::string_view::npos);

    dialog.ForgetPassword();
    // The string's size is already 0 after the move, so the comparison runs over its whole
    // capacity instead.
    EXPECT_EQ(test::Storage(left), std::string(left.capacity(), '\0'));
}

TEST_F(ConfigDlgTest, CancellingAfterAFailedOkCopiesNothing) {
    Edit(IDC_HTTP_PORT).clear();
    // A valid edit beside the refused port: it must not reach the entry, neither with the failed
    // OK nor with the Escape after it.
    Edit(IDC_LOCATION).setText("changed");
    test::MessageBoxes boxes;
    ClickOk();
    ASSERT_EQ(boxes.texts.size(), 1U);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_entry, FoundDevice());
}

}  // namespace
}  // namespace fernwick
