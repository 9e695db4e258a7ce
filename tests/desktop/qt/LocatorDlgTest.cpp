/*
 * Drives the main window and the dialogs it opens against a scripted endpoint, from the opening
 * search through configuring a device to closing the window. Answers are queued on the endpoint, a
 * tick makes the window take them in, and the checks then look at the transcript, progress bar,
 * buttons and sent datagrams. A dialog runs its event loop inside the call that opens it, so a
 * test::NextModal has to be armed before that call, and what it records is checked after the call
 * returns. Tests that follow the main window's focus first make it active, since Qt reports a
 * focus widget only for the active window.
 */
#include "desktop/qt/windows/LocatorDlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "WindowTestSupport.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/SortedComboBox.h"
#include "desktop/qt/toolkit/TranscriptEdit.h"
#include "desktop/qt/toolkit/ValidationMessage.h"
#include "desktop/qt/windows/AboutDlg.h"
#include "desktop/qt/windows/ConfigDlg.h"
#include "desktop/qt/windows/SelectDeviceDlg.h"
#include "desktop/templates/ProgramStrings.h"
#include "desktop/templates/ResourceIds.h"
#include "locator/ConflictText.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

// The text as the exchange writes it, with CR LF. The edit control gives back bare line feeds, so
// expected text built from this goes through test::AsShown before it is compared with Shown().
constexpr char HEADING[] = "Searching for remote devices, please wait.\r\n\r\n";

// The main window on a scripted endpoint. It opens as the test starts; the
// test then drives the ticks itself by calling the timer handler, and lets
// no event loop run meanwhile, so the window's own timer never interferes.
class LocatorDlgTest : public testing::Test {
  protected:
    // Only shows the window and does not wait for activation: waiting would run the event loop and
    // let the real timer tick before the test starts.
    LocatorDlgTest() { window.show(); }

    QPushButton& Button(int id) const { return *window.ControlAs<QPushButton>(id); }
    QProgressBar& Progress() const { return *window.ControlAs<QProgressBar>(IDC_PROGRESS); }
    TranscriptEdit& Output() const { return *window.ControlAs<TranscriptEdit>(IDC_OUTPUT); }
    QString Shown() const { return Output().toPlainText(); }

    // Queues a datagram as if it came from `address`. Nothing is shown until a later tick receives
    // it, so call this before Tick() or RunToCompletion().
    void Answer(const DeviceRecord& record, const std::string& address) {
        socket.QueueBytes(record.bytes(), address);
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            window.OnTimer();
        }
    }
    // Ticks until the current exchange, a search or a configuration, ends by itself. The bound of
    // 1000 is far above the 50 ticks of a search, so an exchange that never ends fails the test
    // instead of hanging it.
    void RunToCompletion() {
        for (int guard = 0; window.Ticking() && guard < 1000; ++guard) {
            window.OnTimer();
        }
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with the
        // failure recorded.
        ASSERT_FALSE(window.Ticking());
    }
    // The opening search, answered by these devices in this order.
    void SearchFinding(const std::vector<DeviceRecord>& devices) {
        for (std::size_t i = 0; i < devices.size(); ++i) {
            Answer(devices[i], "10.77.1." + std::to_string(i + 1));
        }
        RunToCompletion();
    }

    // Declared before the window, which keeps using it: members are built in this order and
    // destroyed in reverse, so the endpoint outlives the window.
    test::ScriptedEndpoint socket;
    CLocatorDlg window{socket};
};

TEST_F(LocatorDlgTest, OpensWithASearchUnderWayAndTheFocusOnExit) {
    EXPECT_EQ(Shown(), test::AsShown(HEADING));
    EXPECT_EQ(Button(IDC_SEARCH).text(), "Stop");
    EXPECT_TRUE(Button(IDC_SEARCH).isEnabled());
    EXPECT_FALSE(Button(IDC_CONFIGURE).isEnabled());
    EXPECT_EQ(Progress().minimum(), 0);
    EXPECT_EQ(Progress().maximum(), 100);
    EXPECT_EQ(Progress().value(), 0);
    EXPECT_TRUE(window.Ticking());
    // Opening the window sends one search datagram. Later tests count from it: Sent()[0] is the
    // opening search, and Sent()[1] is whatever the test itself causes.
    ASSERT_EQ(socket.Sent().size(), 1U);
    EXPECT_EQ(socket.Sent()[0].bytes.at(0), OP_SEARCH);
    EXPECT_EQ(socket.Sent()[0].port, DEVICE_PORT);
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(16, 16)));

    // Waits for activation only now, after the checks on the untouched state, because the wait
    // runs the event loop and the window's timer may tick in it.
    ASSERT_TRUE(test::ShowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), &Button(ID_OK));
    // The transcript is editable but no tab stop.
    EXPECT_FALSE(Output().isReadOnly());
    EXPECT_EQ(Output().focusPolicy() & Qt::TabFocus, 0);
}

TEST_F(LocatorDlgTest, TheSearchCompletesOnTheFiftiethTick) {
    Answer(test::Device(9), "10.77.1.1");
    // A search lasts 50 ticks, so each moves the bar by 2 percent: 1 tick gives 2, the 48 further
    // ones below make 49 and give 98, and the last one gives 100.
    Tick();
    EXPECT_EQ(Progress().value(), 2);
    const std::string block =
        test::SearchBlock("10.77.1.1", "00:1A:2B:00:00:09", "Hall A", "Fernwick 198 gateway");
    EXPECT_EQ(Shown(), test::AsShown(HEADING + block));

    // What the user types into the transcript is gone at the next refresh.
    Output().setFocus();
    // The second answer, queued next, forces the refresh. The final comparison covers the whole
    // transcript, so leftover typed text would make it fail.
    QTest::keyClicks(&Output(), "typed");
    Answer(test::Device(2, "Lab"), "10.77.1.2");
    Tick(48);
    EXPECT_TRUE(window.Ticking());
    EXPECT_EQ(Progress().value(), 98);
    // A device has been found by now, yet Configure stays off until the search has completed.
    EXPECT_FALSE(Button(IDC_CONFIGURE).isEnabled());
    Tick();

    EXPECT_EQ(Shown(), test::AsShown(HEADING + block +
                                     test::SearchBlock("10.77.1.2", "00:1A:2B:00:00:02", "Lab",
                                                       "Fernwick 198 gateway") +
                                     "Search completed, 2 devices found.\r\n"));
    EXPECT_EQ(Progress().value(), 100);
    EXPECT_FALSE(window.Ticking());
    EXPECT_EQ(Button(IDC_SEARCH).text(), "Search");
    EXPECT_TRUE(Button(IDC_SEARCH).isEnabled());
    EXPECT_TRUE(Button(IDC_CONFIGURE).isEnabled());
}

// Stop does not end the search on the spot: it cuts the countdown to one tick, and that tick
// writes the usual completion line.
TEST_F(LocatorDlgTest, StopEndsTheSearchAtTheNextTickAndNothingFoundLeavesConfigureOff) {
    Tick(3);
    Button(IDC_SEARCH).click();
    EXPECT_EQ(socket.Sent().size(), 1U);  // Stop sends nothing
    EXPECT_TRUE(window.Ticking());
    Tick();
    EXPECT_EQ(Shown(),
              test::AsShown(std::string(HEADING) + "Search completed, 0 devices found.\r\n"));
    // The bar jumps to the end, although only 4 of the 50 ticks have run.
    EXPECT_EQ(Progress().value(), 100);
    EXPECT_FALSE(window.Ticking());
    EXPECT_EQ(Button(IDC_SEARCH).text(), "Search");
    EXPECT_FALSE(Button(IDC_CONFIGURE).isEnabled());

    Button(IDC_SEARCH).click();  // a new search
    EXPECT_EQ(socket.Sent().size(), 2U);
    // A new search starts the transcript afresh; the completion line of the stopped one is gone.
    EXPECT_EQ(Shown(), test::AsShown(HEADING));
    EXPECT_EQ(Button(IDC_SEARCH).text(), "Stop");
    EXPECT_TRUE(window.Ticking());
}

TEST_F(LocatorDlgTest, OneDeviceGoesStraightToTheConfigurationDialogAndOkSendsIt) {
    SearchFinding({test::Device(9)});
    QString opened;
    QString location;
    // Armed before the click, because click() returns only after the dialog has closed. With a
    // single device found, the first modal window is the configuration dialog itself, with no
    // selection before it.
    test::NextModal edit([&](QWidget& modal) {
        opened = modal.windowTitle();
        auto& config = static_cast<CConfigDlg&>(modal);
        location = config.ControlAs<FieldEdit>(IDC_LOCATION)->text();
        config.ControlAs<FieldEdit>(IDC_USERNAME)->setText("admin");
        config.ControlAs<FieldEdit>(IDC_PASSWORD)->setText("hall-a");
        config.ControlAs<QPushButton>(ID_OK)->click();
    });
    Button(IDC_CONFIGURE).click();

    EXPECT_EQ(opened, "Fernwick configuration");
    EXPECT_EQ(location, "Hall A");
    ASSERT_EQ(socket.Sent().size(), 2U);
    // Reads the datagram back as a record. The span has a fixed extent, so the bytes must number
    // exactly RECORD_SIZE.
    const DeviceRecord sent(std::span<const std::uint8_t, RECORD_SIZE>(socket.Sent()[1].bytes));
    EXPECT_EQ(sent.opcode(), OP_CONFIGURE);
    EXPECT_EQ(sent.mac(), test::Mac(9));
    EXPECT_EQ(sent.user_name(), "admin");
    EXPECT_EQ(Shown(), "Sending new configuration to remote device, please wait.\n\n");
    EXPECT_EQ(Button(IDC_SEARCH).text(), "Search");
    // While a configuration runs, the button keeps the caption "Search" and is disabled; unlike a
    // search, it offers no Stop.
    EXPECT_FALSE(Button(IDC_SEARCH).isEnabled());
    EXPECT_FALSE(Button(IDC_CONFIGURE).isEnabled());
    EXPECT_EQ(Progress().value(), 0);
    EXPECT_TRUE(window.Ticking());
    EXPECT_EQ(window.Exchanges().Target().m_strPassword, "hall-a");  // for a negotiation

    // The device's acceptance is the request sent back under the device's tag. The checksum is
    // stamped last, so that it is computed over the record as it will be received.
    DeviceRecord echo = sent;
    echo.set_tag(DEVICE_TAG);
    StampChecksum(echo);
    Answer(echo, "10.77.1.1");
    // The matching answer ends the exchange at once, without waiting for the countdown to run out.
    Tick();
    EXPECT_TRUE(Shown().endsWith("    << OK: Device succesfully configured>>\n\nDone.\n"));
    EXPECT_EQ(Progress().value(), 100);
    EXPECT_TRUE(Button(IDC_SEARCH).isEnabled());
    EXPECT_FALSE(Button(IDC_CONFIGURE).isEnabled());           // the list was emptied
    EXPECT_EQ(window.Exchanges().Target().m_strPassword, "");  // wiped at the end
}

struct ChoiceCase {
    int position;            // chosen in the sorted list
    const char* configured;  // the location the configuration dialog then shows
};

// The devices answer in the order Hall A, Lab, but the labels sort by MAC address, which puts Lab
// (ending in 02) before Hall A (ending in 09). Position 0 must therefore lead to the device found
// second; taking the position as an index into the found devices would open the wrong one.
TEST_F(LocatorDlgTest, TwoDevicesAreChosenFromTheSortedLabelsByTheListsIndex) {
    SearchFinding({test::Device(9, "Hall A"), test::Device(2, "Lab")});
    for (const ChoiceCase c : {ChoiceCase{0, "Lab"}, ChoiceCase{1, "Hall A"}}) {
        QStringList listed;
        int preselected = -1;
        QString configured;
        // Lives outside the action, since the configuration dialog opens only after the action has
        // returned and the selection has closed.
        std::unique_ptr<test::NextModal> edit;
        test::NextModal choose([&](QWidget& modal) {
            auto* list =
                static_cast<CSelectDeviceDlg&>(modal).ControlAs<SortedComboBox>(IDC_DEVICE_LIST);
            for (int i = 0; i < list->count(); ++i) {
                listed += list->itemText(i);
            }
            preselected = list->currentIndex();
            list->setCurrentIndex(c.position);
            // Built here, while the selection is open, because NextModal ignores the window that
            // is modal at its construction. Built any earlier, it would take the selection for the
            // configuration dialog.
            edit = std::make_unique<test::NextModal>([&](QWidget& config) {
                configured =
                    static_cast<CConfigDlg&>(config).ControlAs<FieldEdit>(IDC_LOCATION)->text();
                // Rejecting sends nothing and keeps the found devices, so the second case can
                // start from the same list.
                static_cast<QDialog&>(config).reject();
            });
            static_cast<QDialog&>(modal).accept();
        });
        Button(IDC_CONFIGURE).click();

        EXPECT_EQ(listed, QStringList({"00:1A:2B:00:00:02 - Lab - Fernwick 198 gateway",
                                       "00:1A:2B:00:00:09 - Hall A - Fernwick 198 gateway"}));
        EXPECT_EQ(preselected, 0);
        EXPECT_EQ(configured, c.configured) << c.position;
    }
}

TEST_F(LocatorDlgTest, CancellingEitherDialogChangesNothing) {
    SearchFinding({test::Device(9), test::Device(2, "Lab")});
    // Text and target are recorded before either dialog opens; each round is compared with this
    // same state.
    const QString shown = Shown();
    const DeviceEntry target = window.Exchanges().Target();
    // First round: the selection is cancelled. Second round: the selection is accepted and the
    // configuration dialog after it is cancelled.
    for (const bool atSelection : {true, false}) {
        std::unique_ptr<test::NextModal> edit;
        test::NextModal choose([&](QWidget& modal) {
            if (!atSelection) {
                edit = std::make_unique<test::NextModal>(
                    [](QWidget& config) { static_cast<QDialog&>(config).reject(); });
                static_cast<QDialog&>(modal).accept();
            }  // else NextModal rejects the selection
        });
        Button(IDC_CONFIGURE).click();

        // The one datagram is still the opening search.
        EXPECT_EQ(socket.Sent().size(), 1U) << atSelection;
        EXPECT_EQ(Shown(), shown) << atSelection;
        EXPECT_EQ(window.Exchanges().Target(), target) << atSelection;
        EXPECT_EQ(window.Exchanges().Devices().size(), 2U) << atSelection;
        EXPECT_TRUE(Button(IDC_CONFIGURE).isEnabled()) << atSelection;
        EXPECT_TRUE(Button(IDC_SEARCH).isEnabled()) << atSelection;
        EXPECT_FALSE(window.Ticking()) << atSelection;
    }
}

TEST_F(LocatorDlgTest, SystemCommandsSixteenToThirtyOneOpenTheAboutBox) {
    // Ends the search first, so that no tick of the window's timer has work to do while the box
    // runs its event loop.
    RunToCompletion();
    const std::pair<unsigned, bool> commands[] = {
        {IDM_ABOUTBOX, true}, {17, true},  {31, true},
        {15, false},          {32, false}, {0xF060, false},  // SC_CLOSE is the window manager's
    };
    // Both edges of the range are tried: 17 and 31 open the box, while 15 and 32, just outside, do
    // not.
    for (const auto& [command, opens] : commands) {
        bool opened = false;
        // For a command that opens nothing, this never fires: no event loop runs before it is
        // destroyed at the end of the round, which stops its timer.
        test::NextModal about([&](QWidget& modal) {
            opened = qobject_cast<CAboutDlg*>(&modal) != nullptr;
            static_cast<QDialog&>(modal).accept();
        });
        window.OnSysCommand(command);
        EXPECT_EQ(opened, opens) << command;
        EXPECT_TRUE(window.isVisible()) << command;
    }
}

TEST_F(LocatorDlgTest, TheWindowsMenuOffersTheAboutBoxWithTheProgramsVersion) {
    RunToCompletion();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            window.mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers the event directly, so the menu is already up when it returns. The event
    // carries the position twice, in window and in screen coordinates.
    QApplication::sendEvent(&window, &click);
    auto* menu = window.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "&About Fernwick Locator...");

    QString caption;
    QStringList texts;
    bool iconShown = false;
    test::NextModal about([&](QWidget& modal) {
        caption = modal.windowTitle();
        // Tells the labels apart by content: one with a pixmap is the icon, the others hold the
        // text.
        for (const QLabel* label : modal.findChildren<QLabel*>()) {
            if (label->pixmap().isNull()) {
                texts += label->text();
            } else {
                iconShown = true;
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QAction* item = menu->actions()[0];
    // The click goes to the middle of the item's rectangle, which actionGeometry gives in the
    // menu's own coordinates.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // The choice returns at once; the box opens from the event loop after it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The wait runs the event loop that opens the box and lets NextModal poll. The action runs to
    // its end before the condition is tested again, so the texts and the icon flag are filled in
    // once the caption is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caption.isEmpty(); }));

    EXPECT_EQ(caption, "About Fernwick Locator");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "Fernwick Locator v4.0.2");
    EXPECT_EQ(texts[1].count(u'\n'), 1);  // the notice's two lines
    EXPECT_TRUE(iconShown);
}

// The control that has the focus, and the key pressed there with its modifiers; a bare Qt::Key
// converts to a combination without modifiers.
struct MenuKeyCase {
    int focus;
    QKeyCombination keys;
};

TEST_F(LocatorDlgTest, TheMenuKeyAndShiftF10OpenTheWindowsMenuWhereverTheFocusIs) {
    ASSERT_TRUE(test::ShowActive(window));
    const MenuKeyCase cases[] = {
        {IDC_OUTPUT, Qt::Key_Menu},
        {IDC_OUTPUT, Qt::SHIFT | Qt::Key_F10},
        {ID_OK, Qt::Key_Menu},
        {IDC_SEARCH, Qt::SHIFT | Qt::Key_F10},
    };
    for (const MenuKeyCase& c : cases) {
        window.Control(c.focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.keys.key(), c.keys.keyboardModifiers());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // An ASSERT, since the lines below use the menu. The focus and key in the message tell
        // which case failed.
        ASSERT_NE(menu, nullptr) << c.focus << " " << c.keys.key();
        EXPECT_EQ(menu->actions().at(0)->text(), "&About Fernwick Locator...");
        // Closed before the next round; otherwise the old menu would still be the active popup and
        // the next key would seem to work.
        menu->close();
    }
}

TEST_F(LocatorDlgTest, TabInTheTranscriptMovesTheFocusAndInsertsNothing) {
    ASSERT_TRUE(test::ShowActive(window));
    Output().setFocus();
    QTest::keyClick(&Output(), Qt::Key_Tab);
    // Search follows the transcript in the tab order and Exit precedes it. A text edit would
    // normally take Tab as a character, hence the check of the text at the end.
    EXPECT_EQ(QApplication::focusWidget(), &Button(IDC_SEARCH));
    Output().setFocus();
    QTest::keyClick(&Output(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &Button(ID_OK));
    EXPECT_EQ(Shown(), test::AsShown(HEADING));
}

TEST_F(LocatorDlgTest, TheSearchButtonIsAnnouncedByTheCommandItGives) {
    const auto name = [this] {
        // Asks for the name anew at each call, so the second check sees the caption after the
        // search has ended.
        return QAccessible::queryAccessibleInterface(&Button(IDC_SEARCH))->text(QAccessible::Name);
    };
    EXPECT_EQ(name(), "Stop");
    RunToCompletion();
    EXPECT_EQ(name(), "Search");
}

TEST_F(LocatorDlgTest, TheAboutBoxsIconIsAnnouncedAsTheProgramsIcon) {
    // The box is never shown; its labels exist as soon as it is constructed.
    CAboutDlg about(&window);
    QStringList names;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            names += QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        }
    }
    // Comparing the whole list also checks that exactly one label carries a picture.
    EXPECT_EQ(names, QStringList{"Fernwick Locator icon"});
}

// OK stands alone in its group, so the arrow keys leave the focus there.
TEST(AboutDlg, TheArrowKeysLeaveTheFocusOnOk) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
        // A new box for each key, so that a focus moved by one key cannot affect the check of the
        // next.
        CAboutDlg about;
        ASSERT_TRUE(test::ShowActive(about));
        ASSERT_EQ(QApplication::focusWidget(), about.Control(ID_OK));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), about.Control(ID_OK)) << key;
    }
}

TEST_F(LocatorDlgTest, ASearchGoesOnBehindTheAboutBoxAndCompletesThere) {
    Answer(test::Device(9), "10.77.1.1");
    int ticksWhileOpen = 0;
    bool completedWhileOpen = false;
    test::NextModal about([&](QWidget& modal) {
        // The window's own timer runs on inside the About box's modal loop.
        const int before = socket.ReceiveCalls();
        // Three more receive calls show that the timer is ticking. If they do not come before
        // qWaitFor gives up, the count is 0 and the check below fails rather than the test
        // hanging.
        ticksWhileOpen = QTest::qWaitFor([&] { return socket.ReceiveCalls() >= before + 3; })
                             ? socket.ReceiveCalls() - before
                             : 0;
        // Cuts the search short, so the wait below needs one more tick instead of the rest of the
        // 50.
        Button(IDC_SEARCH).click();  // Stop
        completedWhileOpen = QTest::qWaitFor([&] { return !window.Ticking(); });
        static_cast<QDialog&>(modal).accept();
    });
    // Returns only when the action has accepted the box, so the results are complete below.
    window.OnSysCommand(IDM_ABOUTBOX);

    EXPECT_GE(ticksWhileOpen, 3);
    EXPECT_TRUE(completedWhileOpen);
    EXPECT_TRUE(Shown().contains("MAC: 00:1A:2B:00:00:09"));
    // A single device is reported in the singular, "1 device found."
    EXPECT_TRUE(Shown().endsWith("Search completed, 1 device found.\n"));
    EXPECT_TRUE(Button(IDC_CONFIGURE).isEnabled());
}

// How a case leaves the window: closed with QDialog::Accepted, closed with QDialog::Rejected, or
// still open with its search told to stop.
enum class Closed { ACCEPTED, REJECTED, STOPPED_AND_OPEN };

struct CloseCase {
    int focus;
    Qt::Key key;  // Qt::Key_unknown: the close box
    Closed outcome;
};

// Uses no fixture, because closing ends a window's run: each case needs a window and an endpoint
// of its own.
TEST(LocatorDlg, ExitEnterEscapeAndTheCloseBoxEndTheRunAndDropTheSearch) {
    const CloseCase cases[] = {
        {ID_OK, Qt::Key_Return, Closed::ACCEPTED},
        {IDC_OUTPUT, Qt::Key_Enter, Closed::ACCEPTED},  // no line break in the transcript
        {IDC_OUTPUT, Qt::Key_Escape, Closed::REJECTED},
        {ID_OK, Qt::Key_unknown, Closed::REJECTED},
        {IDC_SEARCH, Qt::Key_Return, Closed::STOPPED_AND_OPEN},  // Enter clicks Stop
    };
    for (const CloseCase& c : cases) {
        // Declared before the window, so that it outlives it.
        test::ScriptedEndpoint socket;
        CLocatorDlg window(socket);
        ASSERT_TRUE(test::ShowActive(window));
        window.Control(c.focus)->setFocus();
        if (c.key == Qt::Key_unknown) {
            window.close();
        } else {
            QTest::keyClick(QApplication::focusWidget(), c.key);
        }

        const bool open = c.outcome == Closed::STOPPED_AND_OPEN;
        EXPECT_EQ(window.isVisible(), open) << c.focus << " " << c.key;
        if (!open) {
            EXPECT_EQ(window.result(),
                      c.outcome == Closed::ACCEPTED ? QDialog::Accepted : QDialog::Rejected)
                << c.focus << " " << c.key;
        }
        // Closed: timer 1 has died with the window. Open: Stop awaits the next tick.
        EXPECT_EQ(window.Ticking(), open) << c.focus << " " << c.key;
        if (open) {
            // Stop has left one tick to go. No event loop has run since the key, so that tick
            // cannot have come yet.
            EXPECT_EQ(window.Exchanges().Countdown(), 1);
        }
        // Neither closing nor stopping sends anything beyond the opening search.
        EXPECT_EQ(socket.Sent().size(), 1U);
        // The search was dropped or is still waiting for its last tick; in both cases no
        // completion line has been written.
        EXPECT_FALSE(window.Exchanges().Transcript().ends_with("found.\r\n"));
    }
}

// The object name of the control with the focus, "" when the focus is nowhere.
std::string FocusName() {
    // The names are those the controls were given, such as "IDC_SEARCH"; the one for ID_OK is
    // "IDOK", without the underscore.
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName().toStdString() : std::string();
}

// A configuration disables Search and Configure, which had the focus; a search
// started by Enter disables Configure. The keyboard alone goes on reaching
// every button enabled, and the default button is where the focus is.
TEST_F(LocatorDlgTest, TheKeyboardAloneReachesEveryEnabledButtonAfterAConfigurationAndASearch) {
    ASSERT_TRUE(test::ShowActive(window));
    SearchFinding({test::Device(9)});
    std::vector<std::string> focus;
    // Sends each key to whatever has the focus at that moment and logs where the focus is
    // afterwards. The log is compared as a whole at the end.
    const auto press = [&](std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            QTest::keyClick(QApplication::focusWidget(), key);
            focus.push_back(FocusName());
        }
    };
    press({Qt::Key_Tab, Qt::Key_Tab});
    test::NextModal edit([](QWidget& modal) {
        auto& config = static_cast<CConfigDlg&>(modal);
        config.ControlAs<FieldEdit>(IDC_USERNAME)->setText("admin");
        config.ControlAs<FieldEdit>(IDC_PASSWORD)->setText("hall-a");
        // Enter in the password field accepts the dialog, so this path needs no mouse either.
        QTest::keyClick(config.ControlAs<FieldEdit>(IDC_PASSWORD), Qt::Key_Return);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // Configure
    ASSERT_EQ(socket.Sent().size(), 2U);
    // The offscreen platform has no window manager to give the window back
    // its activation once the dialog is gone.
    ASSERT_TRUE(test::ShowActive(window));
    // Configure was disabled while it had the focus; the log expects the focus on Exit now.
    focus.push_back(FocusName());
    // Read while the configuration is still running, because later keys move the focus and the
    // default button with it.
    const bool exitIsDefault = Button(ID_OK).isDefault();
    const bool configureIsDefault = Button(IDC_CONFIGURE).isDefault();
    // Search and Configure are both off and the transcript is no tab stop, so Tab has nowhere to
    // go and the focus stays on Exit.
    press({Qt::Key_Tab});

    DeviceRecord echo(std::span<const std::uint8_t, RECORD_SIZE>(socket.Sent()[1].bytes));
    echo.set_tag(DEVICE_TAG);
    StampChecksum(echo);
    Answer(echo, "10.77.1.1");
    RunToCompletion();
    // The finished configuration has emptied the device list, so only Search and Exit take part:
    // Tab goes to Search, Exit and Search again, where Enter starts a search and keeps the focus.
    press({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return});  // Enter: Search
    ASSERT_EQ(Button(IDC_SEARCH).text(), "Stop");
    press({Qt::Key_Tab, Qt::Key_Tab});
    Answer(test::Device(9), "10.77.1.1");
    RunToCompletion();
    ASSERT_TRUE(Button(IDC_CONFIGURE).isEnabled());
    // With a device found, Configure is back in the round: from Search the focus goes to
    // Configure, Exit and Search.
    press({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    EXPECT_EQ(focus, (std::vector<std::string>{
                         "IDC_SEARCH", "IDC_CONFIGURE",                     // to Configure
                         "IDOK", "IDOK",                                    // configuring
                         "IDC_SEARCH", "IDOK", "IDC_SEARCH", "IDC_SEARCH",  // done; Enter
                         "IDOK", "IDC_SEARCH",                              // searching
                         "IDC_CONFIGURE", "IDOK", "IDC_SEARCH",             // one device found
                     }));
    EXPECT_TRUE(exitIsDefault);
    EXPECT_FALSE(configureIsDefault);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// Another host answered the search for the device too: Configure says so in
// the toolkit's message box, and opens no dialog and sends nothing.
TEST_F(LocatorDlgTest, ADeviceHeardInTwoAnswersIsRefusedInAMessageBox) {
    // The same record, and so the same MAC address, from two senders is what makes the conflict.
    Answer(test::Device(9), "10.77.1.1");
    Answer(test::Device(9), "10.77.1.66");
    RunToCompletion();
    // The conflict does not disable the button; the refusal comes when it is clicked.
    ASSERT_TRUE(Button(IDC_CONFIGURE).isEnabled());

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    test::NextModal refusal([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // On a different window this leaves only the action. NextModal then rejects the window if
        // it is a dialog, and the checks below fail on the unset values.
        ASSERT_NE(box, nullptr) << modal.metaObject()->className();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    Button(IDC_CONFIGURE).click();

    EXPECT_EQ(title, ApplicationTitle());
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(parent, &window);
    // The expected text is built from the conflict the exchange recorded; the next check
    // separately requires both addresses to appear in it.
    EXPECT_EQ(text.toStdString(),
              ConflictRefusal(test::Mac(9), *window.Exchanges().ConflictOf(test::Mac(9))));
    EXPECT_TRUE(text.contains("10.77.1.1 and 10.77.1.66"));
    EXPECT_EQ(socket.Sent().size(), 1U);  // the search alone
    EXPECT_TRUE(Button(IDC_CONFIGURE).isEnabled());
}

}  // namespace
}  // namespace fernwick
