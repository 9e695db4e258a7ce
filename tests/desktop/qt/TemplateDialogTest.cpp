/*
 * Builds dialogs from their templates and compares the live widgets with the template data: names,
 * geometry, tab order, accessible names and window flags. The EveryTemplate tests run once for
 * each template listed in the suite's instantiation, while the plain tests pick particular dialogs
 * for texts, initial selection and the handling of Enter and Escape. Tests that depend on the
 * focus show the dialog through ShowActive first, because a widget gets keyboard focus only in an
 * active window.
 */
#include "desktop/qt/toolkit/TemplateDialog.h"

#include <gtest/gtest.h>

#include <utility>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "GuiTestSupport.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/SortedComboBox.h"
#include "desktop/templates/Templates.h"

namespace fernwick {
namespace {

using templates::ControlKind;
using templates::ControlTemplate;
using templates::DialogTemplate;

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class EveryTemplate : public testing::TestWithParam<const DialogTemplate*> {
  protected:
    const DialogTemplate& Template() const { return *GetParam(); }
};

TEST_P(EveryTemplate, ControlsAreNamedByTheirIdentifiers) {
    TemplateDialog dialog(Template());
    EXPECT_EQ(dialog.windowTitle(), Text(Template().caption));
    QStringList names;
    for (const ControlTemplate& control : Template().controls) {
        // Controls with this id cannot be looked up by it, as the end of the test confirms; they
        // are checked through the dialog's children instead.
        if (control.id == IDC_STATIC) {
            continue;
        }
        QWidget* widget = dialog.Control(control.id);
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->objectName(), Text(control.name));
        EXPECT_EQ(dialog.findChild<QWidget*>(Text(control.name)), widget);
    }
    // Statics get names of their own, so that every control can be told apart.
    for (const QObject* child : dialog.children()) {
        if (child->isWidgetType()) {
            names += child->objectName();
        }
    }
    // One child widget for each template control, so neither a missing control nor an extra helper
    // widget goes unnoticed. This has to come before removeDuplicates, which shortens the list and
    // returns how many names it took out.
    EXPECT_EQ(names.size(), Template().controls.size());
    EXPECT_EQ(names.removeDuplicates(), 0) << names.join(' ').toStdString();
    EXPECT_FALSE(names.contains(QString()));
    EXPECT_EQ(dialog.Control(IDC_STATIC), nullptr);
}

TEST_P(EveryTemplate, GeometryIsInProportionToDialogUnitsOfTheDialogFont) {
    TemplateDialog dialog(Template());
    EXPECT_EQ(dialog.minimumSize(), dialog.size());  // not resizable
    EXPECT_EQ(dialog.maximumSize(), dialog.size());

    // A horizontal unit is a quarter of the average character width, a
    // vertical one an eighth of the character height.
    const double unitX = dialog.width() / double(Template().width);
    // The units are worked back from the finished dialog's size, then held against the font, so a
    // dialog scaled by some other font fails even if its controls are in proportion to each other.
    const double unitY = dialog.height() / double(Template().height);
    const QFontMetricsF metrics(dialog.font());
    const QString letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average is taken over the 52 letters. If it were 6 pixels, unitX would be 1.5, and a
    // control at x = 7 would belong at 10.5; the tolerance of 1.0 below accepts 10 or 11.
    EXPECT_NEAR(4 * unitX, metrics.horizontalAdvance(letters) / 52, 0.6);  // whole pixels
    EXPECT_NEAR(8 * unitY, QFontMetrics(dialog.font()).height(), 0.1);

    for (std::size_t i = 0; i < Template().controls.size(); ++i) {
        const ControlTemplate& control = Template().controls[i];
        // Pairs child i with template control i, which holds only while the controls are the
        // dialog's first children and are created in template order. A helper object created ahead
        // of them would shift the pairs, and the cast gives null for a child that is no widget.
        const QRect box = qobject_cast<QWidget*>(dialog.children().at(qsizetype(i)))->geometry();
        EXPECT_NEAR(box.x(), control.x * unitX, 1.0) << control.name << " " << i;
        EXPECT_NEAR(box.y(), control.y * unitY, 1.0) << control.name << " " << i;
        if (control.kind == ControlKind::STATIC_ICON) {
            continue;  // sized by the icon
        }
        EXPECT_NEAR(box.width(), control.width * unitX, 1.0) << control.name << " " << i;
        if (control.kind == ControlKind::COMBO_BOX) {
            EXPECT_LT(box.height(), control.height * unitY);  // the list drops below
        } else {
            EXPECT_NEAR(box.height(), control.height * unitY, 1.0) << control.name << " " << i;
        }
    }
}

TEST_P(EveryTemplate, TabVisitsTheTabStopsInTemplateOrder) {
    std::vector<int> tabStops;
    for (const ControlTemplate& control : Template().controls) {
        if ((control.styles & templates::TAB_STOP) != 0) {
            tabStops.push_back(control.id);
        }
    }
    // Also guards the remainder below against a division by zero.
    ASSERT_FALSE(tabStops.empty());
    TemplateDialog dialog(Template());
    ASSERT_TRUE(test::ShowActive(dialog));

    // The first tab stop has the focus when the dialog opens; Tab goes round.
    for (std::size_t step = 0; step <= tabStops.size(); ++step) {
        // The loop takes one step more than there are stops: with three stops it expects 0, 1, 2
        // and then 0 again, which proves that Tab wraps from the last to the first.
        const int expected = tabStops[step % tabStops.size()];
        EXPECT_TRUE(test::HoldsFocus(dialog.Control(expected), QApplication::focusWidget()))
            << "step " << step << ": expected " << expected << ", focus on "
            << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// The name an assistive tool reads.
QString AccessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST_P(EveryTemplate, AccessibleNamesAreCaptionsOrTheFieldsLabels) {
    TemplateDialog dialog(Template());
    for (const ControlTemplate& control : Template().controls) {
        if (control.kind == ControlKind::PUSH_BUTTON) {
            EXPECT_EQ(AccessibleName(dialog.Control(control.id)), Text(control.text));
        }
        // A label's labels field holds the id of the control it describes, and 0 means it
        // describes none. The described control must carry the label's text as its accessible
        // name.
        if (control.labels != 0) {
            EXPECT_EQ(AccessibleName(dialog.Control(control.labels)), Text(control.text));
        }
    }
}

TEST_P(EveryTemplate, TheFrameHasTitleSystemMenuAndCloseBoxButNoMinimiseOrMaximiseBox) {
    // The flags are copied out, so the temporary dialog may end with this statement.
    const Qt::WindowFlags flags = TemplateDialog(Template()).windowFlags();
    // testFlags demands all three bits, whereas the check below fails if even one of its two bits
    // is set.
    EXPECT_TRUE(flags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST(TemplateDialog, TheMainWindowIsAWindowOfItsOwnAndTheOthersBelongToTheirOwner) {
    const std::pair<const DialogTemplate*, Qt::WindowType> cases[] = {
        {&templates::LOCATOR_DIALOG, Qt::Window},
        {&templates::ABOUT_BOX, Qt::Dialog},
        {&templates::SELECT_DEVICE, Qt::Dialog},
        {&templates::CONFIG, Qt::Dialog},
    };
    for (const auto& [dialogTemplate, type] : cases) {
        // windowType leaves out the hint bits. Qt::Dialog contains the Qt::Window bit, so only
        // comparing the whole type tells the two apart; testing for the Window bit would pass for
        // all four.
        EXPECT_EQ(TemplateDialog(*dialogTemplate).windowType(), type) << dialogTemplate->name;
    }
}

TEST(TemplateDialog, APushButtonIsNamedByTheCaptionItReadsNow) {
    TemplateDialog main(templates::LOCATOR_DIALOG);
    auto* search = main.ControlAs<QPushButton>(IDC_SEARCH);
    // The caption changes after the dialog is built, so an accessible name fixed at creation would
    // be out of date here.
    search->setText("Stop");
    EXPECT_EQ(AccessibleName(search), "Stop");
}

// The template's name becomes part of the test name, so it must be unique among these and consist
// of letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplate,
                         testing::Values(&templates::LOCATOR_DIALOG, &templates::ABOUT_BOX,
                                         &templates::SELECT_DEVICE, &templates::CONFIG),
                         [](const auto& param) { return std::string(param.param->name); });

TEST(TemplateDialog, ShowsTheTemplatesTextsAsTheyAre) {
    TemplateDialog main(templates::LOCATOR_DIALOG);
    EXPECT_EQ(main.findChild<QLabel*>("IDC_STATIC_3")->text(),
              "Hit <Search> to locate remote devices, <Configure> to change settings");
    // Plain text keeps <Search> and <Configure> visible; read as rich text they would be taken for
    // tags.
    EXPECT_EQ(main.findChild<QLabel*>("IDC_STATIC_3")->textFormat(), Qt::PlainText);
    TemplateDialog config(templates::CONFIG);
    // Both blanks between the words have to survive, in the label and in the accessible name taken
    // from it.
    EXPECT_EQ(config.findChild<QLabel*>("IDC_USE_DHCP_LABEL")->text(), "Use  DHCP");
    EXPECT_EQ(config.Control(IDC_USE_DHCP)->accessibleName(), "Use  DHCP");
}

TEST(TemplateDialog, TheFieldFocusedAsTheDialogOpensHasItsTextSelected) {
    TemplateDialog config(templates::CONFIG);
    auto* location = config.ControlAs<FieldEdit>(IDC_LOCATION);
    // The text is set before the dialog is shown, because the selection is made as the focus
    // arrives on opening.
    location->setText("hall");
    ASSERT_TRUE(test::ShowActive(config));
    EXPECT_EQ(QApplication::focusWidget(), location);
    EXPECT_EQ(location->selectedText(), "hall");
}

// What a key press must lead to: the focused button clicked with the dialog still open, or the
// dialog closed with one of the two results.
enum class Outcome { CLICKED_AND_OPEN, ACCEPTED, REJECTED };

// The focus member is the id of the control that is given the focus before the key is pressed.
struct KeyCase {
    const DialogTemplate* dialogTemplate;
    int focus;
    Qt::Key key;
    Outcome outcome;
};

// Each case builds a plain TemplateDialog, moves the focus to one control and presses one key.
// Enter on a focused button clicks that one, so on ID_CANCEL it rejects; from a field or list it
// acts as OK. Escape rejects wherever the focus is.
TEST(TemplateDialog, EnterClicksTheFocusedButtonOrElseTheDefaultOne) {
    using templates::ABOUT_BOX, templates::CONFIG, templates::LOCATOR_DIALOG,
        templates::SELECT_DEVICE;
    const KeyCase cases[] = {
        {&LOCATOR_DIALOG, IDC_SEARCH, Qt::Key_Return, Outcome::CLICKED_AND_OPEN},
        {&LOCATOR_DIALOG, IDC_CONFIGURE, Qt::Key_Enter, Outcome::CLICKED_AND_OPEN},
        {&LOCATOR_DIALOG, IDC_OUTPUT, Qt::Key_Return, Outcome::ACCEPTED},  // no line break
        {&LOCATOR_DIALOG, ID_OK, Qt::Key_Return, Outcome::ACCEPTED},
        {&LOCATOR_DIALOG, IDC_OUTPUT, Qt::Key_Escape, Outcome::REJECTED},
        {&ABOUT_BOX, ID_OK, Qt::Key_Return, Outcome::ACCEPTED},
        {&ABOUT_BOX, ID_OK, Qt::Key_Escape, Outcome::REJECTED},
        {&SELECT_DEVICE, IDC_DEVICE_LIST, Qt::Key_Return, Outcome::ACCEPTED},
        {&SELECT_DEVICE, ID_CANCEL, Qt::Key_Return, Outcome::REJECTED},
        {&CONFIG, IDC_LOCATION, Qt::Key_Return, Outcome::ACCEPTED},
        {&CONFIG, IDC_IP_ADDRESS, Qt::Key_Return, Outcome::ACCEPTED},
        {&CONFIG, IDC_USE_DHCP, Qt::Key_Return, Outcome::ACCEPTED},
        {&CONFIG, IDC_HTTP_PORT, Qt::Key_Escape, Outcome::REJECTED},
    };
    for (const KeyCase& c : cases) {
        const std::string what = std::string(c.dialogTemplate->name) + " " +
                                 std::to_string(c.focus) + " " + std::to_string(c.key);
        TemplateDialog dialog(*c.dialogTemplate);
        // ControlAs gives null where the dialog has no such control, so one loop body serves the
        // different templates.
        if (auto* list = dialog.ControlAs<SortedComboBox>(IDC_DEVICE_LIST)) {
            list->AddItem("00:1A:2B:00:00:02 - hall - node", 0);
        }
        if (auto* field = dialog.ControlAs<FieldEdit>(c.focus)) {
            // Text beyond the typing limit still lets Enter through.
            field->SetTypingLimit(3);
            // 21 characters against a limit of 3: a limit that swallowed every further key would
            // swallow Enter as well.
            field->setText("longer than the limit");
        }
        ASSERT_TRUE(test::ShowActive(dialog)) << what;
        // Done after showing, since opening the dialog sets a focus of its own.
        dialog.Control(c.focus)->setFocus();
        // The spy must exist before the key press to record the click. Its count is read only for
        // CLICKED_AND_OPEN, whose cases focus push buttons; for a field there is no button to
        // watch.
        QSignalSpy clicks(dialog.ControlAs<QPushButton>(c.focus), &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), c.key);

        switch (c.outcome) {
            case Outcome::CLICKED_AND_OPEN:
                EXPECT_EQ(clicks.count(), 1) << what;
                EXPECT_TRUE(dialog.isVisible()) << what;
                break;
            case Outcome::ACCEPTED:
                EXPECT_FALSE(dialog.isVisible()) << what;
                EXPECT_EQ(dialog.result(), QDialog::Accepted) << what;
                break;
            case Outcome::REJECTED:
                // A new QDialog already has the result Rejected, so only its being hidden shows
                // that the key did anything.
                EXPECT_FALSE(dialog.isVisible()) << what;
                EXPECT_EQ(dialog.result(), QDialog::Rejected) << what;
                break;
        }
    }
}

}  // namespace
}  // namespace fernwick
