/*
 * Drives the locator's main window through real window messages, from steps that run inside its
 * own modal loop, and checks what its controls show, what its exchange state holds and what it
 * sent. In most tests a scripted endpoint stands for the network: a step queues device answers
 * there, sends the timer's message by hand to have them read, and compares the controls at once.
 * Clicks and keys open further dialogs, whose steps run in nested loops while the main window
 * waits. A step has to close the window in the end, since DoModal returns only then. Values that
 * steps leave in captured locals are checked after the run, and the last test puts a real Winsock
 * socket in place of the scripted one.
 */
#include "desktop/win32/windows/LocatorDlg.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>

#include "WindowTestSupport.h"
#include "desktop/templates/ProgramStrings.h"
#include "desktop/templates/ResourceIds.h"
#include "locator/ConflictText.h"
#include "net/SocketsStartup.h"
#include "net/WinsockEndpoint.h"
#include "protocol/Checksum.h"
#include "support/RecordBuilders.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

using test::Click;
using test::MAIN_WINDOW;

// What the transcript begins with while a search runs; device blocks and the completion line are
// appended to it. Where a literal follows, it is wrapped in std::string first, since two char
// arrays cannot be added.
constexpr char HEADING[] = "Searching for remote devices, please wait.\r\n\r\n";

// The main window on a scripted endpoint, run modally as the program runs it.
// The steps of a test act from inside its modal loop. A test that counts
// ticks first holds the window's own timer and then sends timer 1's
// WM_TIMER itself, so that no real tick interferes.
class LocatorDlgTest : public testing::Test {
  protected:
    // Runs the window with `steps` acting on it; the result of DoModal.
    INT_PTR Run(test::DialogScript& steps) {
        // Zero is neither IDOK nor IDCANCEL, so a run in which DoModal never returned cannot pass
        // for either way of closing.
        INT_PTR result = 0;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
        EXPECT_TRUE(steps.Run([&] { result = window.DoModal(); }));
        return result;
    }

    // Stops the timer only as it is set now. If the window sets it again under the same id, it
    // ticks again, so a test repeats this after starting another exchange that it wants to count.
    static void Hold(HWND w) { KillTimer(w, CLocatorDlg::TICK_TIMER); }
    // SendMessageW returns only when the window has handled the message, so the effect of the last
    // tick can be checked on the next line, with no waiting.
    static void Tick(HWND w, int count = 1) {
        for (int i = 0; i < count; ++i) {
            SendMessageW(w, WM_TIMER, CLocatorDlg::TICK_TIMER, 0);
        }
    }
    // Only queues the datagram; a tick must follow before a test can expect the window to show it.
    void Answer(const DeviceRecord& record, const std::string& address) {
        socket.QueueBytes(record.bytes(), address);
    }
    // The opening search, answered by these devices in this order, to its end.
    void SearchFinding(HWND w, const std::vector<DeviceRecord>& devices) {
        // The timer is held before anything is queued, so that the ticks sent below are the only
        // ones counted.
        Hold(w);
        for (std::size_t i = 0; i < devices.size(); ++i) {
            Answer(devices[i], "10.77.1." + std::to_string(i + 1));
        }
        Tick(w, Locator::EXCHANGE_TICKS);
        // A failure here leaves this function only; the step that called it goes on.
        ASSERT_FALSE(window.Exchanges().Running());
    }
    static std::string Shown(HWND w) { return test::Read(w, IDC_OUTPUT); }
    static std::string Caption(HWND w, int id) { return test::Read(w, id); }
    static bool Enabled(HWND w, int id) { return IsWindowEnabled(GetDlgItem(w, id)) != FALSE; }
    // The position runs from 0 to 100 over a search of 50 ticks, so each tick adds 2.
    static LRESULT Progress(HWND w) {
        return SendDlgItemMessageW(w, IDC_PROGRESS, PBM_GETPOS, 0, 0);
    }

    // Declared before the window, which is built on it: members are destroyed in reverse order, so
    // the endpoint outlives the window that uses it.
    test::ScriptedEndpoint socket;
    CLocatorDlg window{socket};
};

TEST_F(LocatorDlgTest, OpensWithASearchUnderWayTheAboutEntryAndTheFocusOnExit) {
    test::DialogScript steps;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Hold(w);
        EXPECT_EQ(Shown(w), HEADING);
        EXPECT_EQ(Caption(w, IDC_SEARCH), "Stop");
        EXPECT_TRUE(Enabled(w, IDC_SEARCH));
        EXPECT_FALSE(Enabled(w, IDC_CONFIGURE));
        // With a PBRANGE passed, the message fills in both limits; its return value, one limit
        // alone, is not needed.
        PBRANGE range{};
        SendDlgItemMessageW(w, IDC_PROGRESS, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(range.iLow, 0);
        EXPECT_EQ(range.iHigh, 100);
        EXPECT_EQ(Progress(w), 0);
        // Fatal, because the next lines index the first datagram.
        ASSERT_EQ(socket.Sent().size(), 1U);
        EXPECT_EQ(socket.Sent()[0].bytes.at(0), OP_SEARCH);
        EXPECT_EQ(socket.Sent()[0].port, DEVICE_PORT);
        // GetFocus sees only the calling thread's windows. It works here because the step runs on
        // the thread of the dialog.
        EXPECT_EQ(GetFocus(), GetDlgItem(w, IDOK));

        // The system menu ends with a separator and the About entry.
        const HMENU menu = GetSystemMenu(w, FALSE);
        // Positions count from 0: in a menu of nine entries the About entry would be at 8 and the
        // separator at 7. Hence at least two entries are required before going on.
        const int count = GetMenuItemCount(menu);
        ASSERT_GE(count, 2);
        EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_ABOUTBOX);
        wchar_t text[64] = {};
        GetMenuStringW(menu, IDM_ABOUTBOX, text, 64, MF_BYCOMMAND);
        EXPECT_STREQ(text, L"&About Fernwick Locator...");
        MENUITEMINFOW separator{};
        // The size must be set before the call, which uses it to tell which form of the structure
        // it was given.
        separator.cbSize = sizeof separator;
        separator.fMask = MIIM_FTYPE;
        // TRUE makes the second argument a position; a separator has no command id of its own to
        // find it by.
        GetMenuItemInfoW(menu, static_cast<UINT>(count - 2), TRUE, &separator);
        EXPECT_TRUE((separator.fType & MFT_SEPARATOR) != 0);

        // Both icons are the program's own.
        ASSERT_NE(window.Icon(), nullptr);
        // The null check has to come first: a window without an icon answers 0, which would equal
        // a null handle and pass.
        EXPECT_EQ(SendMessageW(w, WM_GETICON, ICON_BIG, 0),
                  reinterpret_cast<LRESULT>(window.Icon()));
        EXPECT_EQ(SendMessageW(w, WM_GETICON, ICON_SMALL, 0),
                  reinterpret_cast<LRESULT>(window.Icon()));
        EXPECT_EQ(SendMessageW(w, WM_QUERYDRAGICON, 0, 0),
                  reinterpret_cast<LRESULT>(window.Icon()));
        // Ends the modal loop; the button's id comes back as DoModal's result, checked below.
        Click(w, IDOK);
    });
    EXPECT_EQ(Run(steps), IDOK);
}

TEST_F(LocatorDlgTest, TheSearchCompletesOnTheFiftiethTickAndWhatWasTypedIsGone) {
    test::DialogScript steps;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Hold(w);
        Answer(test::Device(9), "10.77.1.1");
        Tick(w);
        // One tick of 50 is 2 of 100.
        EXPECT_EQ(Progress(w), 2);
        const std::string block = test::SearchBlock("10.77.1.1", "00:1A:2B:00:00:09");
        EXPECT_EQ(Shown(w), HEADING + block);

        // The transcript is editable; a refresh replaces whatever was typed.
        SendDlgItemMessageW(w, IDC_OUTPUT, EM_SETSEL, 0, 0);
        // The empty selection at 0 puts the caret before the heading, so the typed text lands in
        // front of everything the window wrote.
        test::Type(GetDlgItem(w, IDC_OUTPUT), L"typed");
        EXPECT_EQ(Shown(w), "typed" + std::string(HEADING) + block);
        Answer(test::Device(2, "Lab"), "10.77.1.2");
        // With the tick above these make 49, so the bar stands at 98 and the search still runs.
        // Configure stays disabled although both devices have already answered.
        Tick(w, 48);
        EXPECT_EQ(Progress(w), 98);
        EXPECT_FALSE(Enabled(w, IDC_CONFIGURE));
        Tick(w);

        // "typed" is gone, so the text was replaced as a whole and not merely added to. The blocks
        // stand in the order of the answers.
        EXPECT_EQ(Shown(w), HEADING + block +
                                test::SearchBlock("10.77.1.2", "00:1A:2B:00:00:02", "Lab") +
                                "Search completed, 2 devices found.\r\n");
        EXPECT_EQ(Progress(w), 100);
        EXPECT_FALSE(window.Exchanges().Running());
        EXPECT_EQ(Caption(w, IDC_SEARCH), "Search");
        EXPECT_TRUE(Enabled(w, IDC_SEARCH));
        EXPECT_TRUE(Enabled(w, IDC_CONFIGURE));
        Click(w, IDOK);
    });
    Run(steps);
}

// What the transcript control is given, counted by a subclass of it.
struct OutputChanges {
    int wholeTexts = 0;                   // WM_SETTEXT
    std::vector<std::size_t> insertions;  // EM_REPLACESEL, each its length

    // Static, as a subclass procedure must be; the object it counts for comes back in the last
    // argument, as given to SetWindowSubclass.
    static LRESULT CALLBACK Count(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR /*id*/, DWORD_PTR self) {
        auto& changes = *reinterpret_cast<OutputChanges*>(self);
        if (message == WM_SETTEXT) {
            ++changes.wholeTexts;
        } else if (message == EM_REPLACESEL) {
            // For this message lParam points to the null-terminated text to insert. The length is
            // in UTF-16 units, which equals the transcript's byte count as long as the text is
            // ASCII.
            changes.insertions.push_back(wcslen(reinterpret_cast<const wchar_t*>(lParam)));
        }
        // Each message is passed on, counted or not, so the control behaves as it does without the
        // subclass.
        return DefSubclassProc(edit, message, wParam, lParam);
    }
};

// The number fills the last two bytes of the MAC, so each device is distinct up to 65535: 1000 is
// 0x03E8 and gives 00:1A:2B:00:03:E8.
DeviceRecord NumberedDevice(int number) {
    return test::DeviceAnswer(OP_SEARCH,
                              {0x00, 0x1A, 0x2B, 0x00, static_cast<std::uint8_t>(number >> 8),
                               static_cast<std::uint8_t>(number)});
}

std::string NumberedAddress(int number) {
    return "10.77." + std::to_string(1 + number / 250) + "." + std::to_string(1 + number % 250);
}

// With a thousand devices listed, a tick gives the control the new device's
// block alone, as with none: its cost does not grow with the list. The
// control's text is the whole transcript all the same.
TEST_F(LocatorDlgTest, WithAThousandDevicesListedATickAppendsOnlyTheNewBlock) {
    constexpr int LISTED = 1000;
    test::DialogScript steps;
    OutputChanges changes;
    std::vector<std::size_t> blocks;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Hold(w);
        for (int i = 0; i < LISTED; ++i) {
            Answer(NumberedDevice(i), NumberedAddress(i));
        }
        // Ticks until the whole list is in, without assuming how many answers one tick reads.
        while (window.Exchanges().Devices().size() < LISTED) {
            Tick(w);
        }
        // The search must still be under way here, or the answers queued below would not be added
        // to the list.
        ASSERT_TRUE(window.Exchanges().Running());
        const HWND output = GetDlgItem(w, IDC_OUTPUT);
        // Attached only now, so that the changes made while the first thousand were listed are not
        // counted.
        SetWindowSubclass(output, &OutputChanges::Count, 1, reinterpret_cast<DWORD_PTR>(&changes));
        for (int i = LISTED; i < LISTED + 5; ++i) {
            const std::size_t before = window.Exchanges().Transcript().size();
            Answer(NumberedDevice(i), NumberedAddress(i));
            Tick(w);
            // The growth of the transcript in this one tick is the length of the new device's
            // block, to be matched by a single insertion.
            blocks.push_back(window.Exchanges().Transcript().size() - before);
        }
        // Removed before the text is read and the window closed. The procedure and the id together
        // name the subclass, so both must be those it was set with.
        RemoveWindowSubclass(output, &OutputChanges::Count, 1);
        EXPECT_EQ(Shown(w), window.Exchanges().Transcript());
        // Still at the first line: appending at the end has not scrolled the view.
        EXPECT_EQ(SendMessageW(output, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
        Click(w, IDOK);
    });
    Run(steps);
    EXPECT_EQ(changes.wholeTexts, 0);
    // Comparing the whole lists checks the number of insertions as well as their lengths: five
    // ticks, five insertions, none of them with older text.
    EXPECT_EQ(changes.insertions, blocks);
}

TEST_F(LocatorDlgTest, StopEndsTheSearchAtTheNextTick) {
    test::DialogScript steps;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Hold(w);
        Tick(w, 3);
        Click(w, IDC_SEARCH);
        EXPECT_EQ(socket.Sent().size(), 1U);  // Stop sends nothing
        EXPECT_TRUE(window.Exchanges().Running());
        // The fourth tick ends the search long before the fiftieth, and the bar goes from 6
        // straight to 100.
        Tick(w);
        EXPECT_EQ(Shown(w), std::string(HEADING) + "Search completed, 0 devices found.\r\n");
        EXPECT_EQ(Progress(w), 100);
        EXPECT_EQ(Caption(w, IDC_SEARCH), "Search");
        // No device was found, so there is nothing to configure even though the search is over.
        EXPECT_FALSE(Enabled(w, IDC_CONFIGURE));

        Click(w, IDC_SEARCH);  // a new search
        // The count covers the whole life of the endpoint: one datagram for the opening search and
        // one for this.
        EXPECT_EQ(socket.Sent().size(), 2U);
        EXPECT_EQ(Shown(w), HEADING);
        EXPECT_EQ(Caption(w, IDC_SEARCH), "Stop");
        Click(w, IDOK);
    });
    Run(steps);
}

TEST_F(LocatorDlgTest, OneDeviceGoesStraightToTheConfigurationDialogAndOkSendsIt) {
    test::DialogScript steps;
    std::string location;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        SearchFinding(w, {test::Device(9)});
        // The dialog is modal, so the click returns only after it has closed; that is why
        // `location` is already filled in below.
        Click(w, IDC_CONFIGURE);  // the configuration dialog runs its steps meanwhile

        EXPECT_EQ(location, "Hall A");
        ASSERT_EQ(socket.Sent().size(), 2U);
        // A span of fixed extent requires exactly RECORD_SIZE bytes; the datagram is one whole
        // record.
        const DeviceRecord sent(std::span<const std::uint8_t, RECORD_SIZE>(socket.Sent()[1].bytes));
        EXPECT_EQ(sent.opcode(), OP_CONFIGURE);
        EXPECT_EQ(sent.mac(), test::Mac(9));
        EXPECT_EQ(sent.user_name(), "admin");
        EXPECT_EQ(sent.ip_address(), 0xC0A8010BU);
        EXPECT_EQ(Shown(w), "Sending new configuration to remote device, please wait.\r\n\r\n");
        EXPECT_FALSE(Enabled(w, IDC_SEARCH));
        EXPECT_FALSE(Enabled(w, IDC_CONFIGURE));
        EXPECT_TRUE(window.Exchanges().Running());

        // Held again, because the opening search's timer is not the one to rely on once a new
        // exchange has started.
        Hold(w);
        // The device's answer is the sent record with the device's tag. The checksum is stamped
        // last, since changing the tag changes the bytes it covers.
        DeviceRecord echo = sent;
        echo.set_tag(DEVICE_TAG);
        StampChecksum(echo);
        Answer(echo, "10.77.1.1");
        // One tick is enough: a configuration is over when its answer is read and does not run
        // through the remaining ticks.
        Tick(w);
        EXPECT_TRUE(
            Shown(w).ends_with("    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n"));
        EXPECT_EQ(Progress(w), 100);
        EXPECT_TRUE(Enabled(w, IDC_SEARCH));
        EXPECT_FALSE(Enabled(w, IDC_CONFIGURE));  // the list was emptied
        Click(w, IDOK);
    });
    steps.On(test::CONFIGURATION, [&](HWND config) {
        location = test::Read(config, IDC_LOCATION);
        test::SetControlText(config, IDC_USERNAME, L"admin");
        test::SetControlText(config, IDC_PASSWORD, L"hall-a");
        SendDlgItemMessageW(config, IDC_IP_ADDRESS, IPM_SETADDRESS, 0,
                            MAKEIPADDRESS(192, 168, 1, 11));
        Click(config, IDOK);
    });
    Run(steps);
}

struct ChoiceCase {
    int position;            // chosen in the sorted list
    const char* configured;  // the location the configuration dialog then shows
};

// The list is sorted by label, which begins with the MAC, while the devices are kept as they
// answered. Hall A answers first but Lab has the lower MAC, so position 0 must lead to Lab. Taking
// the position for an index into the devices would configure the wrong one in both cases.
TEST_F(LocatorDlgTest, TwoDevicesAreChosenFromTheSortedLabelsByTheirItemData) {
    for (const ChoiceCase c : {ChoiceCase{0, "Lab"}, ChoiceCase{1, "Hall A"}}) {
        // Each case has its own endpoint and window, so that nothing of the first run carries over
        // to the second.
        test::ScriptedEndpoint endpoint;
        CLocatorDlg main{endpoint};
        std::vector<std::string> listed;
        // The same value as CB_ERR, no selection, so the check for 0 fails if the step never ran.
        LRESULT preselected = -1;
        std::string configured;
        test::DialogScript steps;
        steps.On(MAIN_WINDOW, [&](HWND w) {
            Hold(w);
            endpoint.QueueBytes(test::Device(9, "Hall A").bytes(), "10.77.1.1");
            endpoint.QueueBytes(test::Device(2, "Lab").bytes(), "10.77.1.2");
            Tick(w, Locator::EXCHANGE_TICKS);
            Click(w, IDC_CONFIGURE);
            Click(w, IDOK);
        });
        steps.On(test::SELECT_DEVICE, [&](HWND select) {
            const HWND list = GetDlgItem(select, IDC_DEVICE_LIST);
            for (WPARAM i = 0; i < static_cast<WPARAM>(SendMessageW(list, CB_GETCOUNT, 0, 0));
                 ++i) {
                wchar_t text[128] = {};
                SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                // Narrowing character by character is enough here, as the labels are ASCII.
                listed.emplace_back(text, text + wcslen(text));
            }
            preselected = SendMessageW(list, CB_GETCURSEL, 0, 0);
            // Setting the selection by message sends the dialog no CBN_SELCHANGE, so the choice
            // can count only if it is read from the list when OK is clicked.
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(c.position), 0);
            Click(select, IDOK);
        });
        steps.On(test::CONFIGURATION, [&](HWND config) {
            configured = test::Read(config, IDC_LOCATION);
            Click(config, IDCANCEL);
        });
        INT_PTR result = 0;
        EXPECT_TRUE(steps.Run([&] { result = main.DoModal(); }));

        EXPECT_EQ(listed,
                  (std::vector<std::string>{"00:1A:2B:00:00:02 - Lab - Fernwick 198 gateway",
                                            "00:1A:2B:00:00:09 - Hall A - Fernwick 198 gateway"}));
        EXPECT_EQ(preselected, 0);
        EXPECT_EQ(configured, c.configured) << c.position;
    }
}

TEST_F(LocatorDlgTest, CancellingEitherDialogChangesNothing) {
    // The first pass cancels the selection; the second confirms it and cancels the configuration
    // that follows.
    for (const bool atSelection : {true, false}) {
        test::ScriptedEndpoint endpoint;
        CLocatorDlg main{endpoint};
        test::DialogScript steps;
        steps.On(MAIN_WINDOW, [&](HWND w) {
            Hold(w);
            endpoint.QueueBytes(test::Device(9).bytes(), "10.77.1.1");
            endpoint.QueueBytes(test::Device(2, "Lab").bytes(), "10.77.1.2");
            Tick(w, Locator::EXCHANGE_TICKS);
            // Text and target are copied before the click, so that a change made by either dialog
            // would show in the comparison.
            const std::string shown = Shown(w);
            const DeviceEntry target = main.Exchanges().Target();
            Click(w, IDC_CONFIGURE);

            EXPECT_EQ(endpoint.Sent().size(), 1U) << atSelection;
            EXPECT_EQ(Shown(w), shown) << atSelection;
            // On the second pass a device had been chosen with OK, yet the target is the old one:
            // the choice takes effect only when the configuration is confirmed too.
            EXPECT_EQ(main.Exchanges().Target(), target) << atSelection;
            EXPECT_EQ(main.Exchanges().Devices().size(), 2U) << atSelection;
            EXPECT_TRUE(Enabled(w, IDC_CONFIGURE)) << atSelection;
            EXPECT_TRUE(Enabled(w, IDC_SEARCH)) << atSelection;
            EXPECT_FALSE(main.Exchanges().Running()) << atSelection;
            Click(w, IDOK);
        });
        if (atSelection) {
            steps.On(test::SELECT_DEVICE, [](HWND select) { Click(select, IDCANCEL); });
        } else {
            steps.On(test::SELECT_DEVICE, [](HWND select) { Click(select, IDOK); });
            steps.On(test::CONFIGURATION, [](HWND config) { Click(config, IDCANCEL); });
        }
        EXPECT_TRUE(steps.Run([&] { main.DoModal(); }));
    }
}

TEST_F(LocatorDlgTest, SystemCommandsSixteenToThirtyOneOpenTheAboutBox) {
    int opened = 0;
    test::DialogScript steps;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Hold(w);
        // Windows uses the low four bits of a system command itself, so they do not count in
        // telling commands apart. Without them 16, 17 and 31 are all 16, while 32 remains 32.
        for (const WPARAM command : {WPARAM{IDM_ABOUTBOX}, WPARAM{17}, WPARAM{31}}) {
            SendMessageW(w, WM_SYSCOMMAND, command, 0);  // returns when the box is closed
        }
        EXPECT_EQ(opened, 3);
        SendMessageW(w, WM_SYSCOMMAND, 32, 0);  // none of ours: the window system's
        EXPECT_EQ(opened, 3);
        Click(w, IDOK);
    });
    // One step for each box expected to open.
    for (int i = 0; i < 3; ++i) {
        steps.On(test::ABOUT_BOX, [&](HWND about) {
            ++opened;
            Click(about, IDOK);
        });
    }
    Run(steps);
}

TEST_F(LocatorDlgTest, ASearchGoesOnBehindTheAboutBoxAndCompletesThere) {
    std::vector<std::string> aboutTexts;
    bool aboutIcon = false;
    test::DialogScript steps;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        // The timer is not held in this test: the real one has to read this answer and finish the
        // search while the box is open.
        Answer(test::Device(9), "10.77.1.1");
        // From the system menu, as a user chooses the entry.
        PostMessageW(w, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    });
    // The window's own timer keeps ticking in the About box's modal loop.
    steps.Until(test::ABOUT_BOX, [&](HWND about) {
        // Returning false has the step tried again later; the box stays open, and its loop
        // delivers the ticks, until the search is over.
        if (window.Exchanges().Running()) {
            return false;
        }
        // Siblings come in the order the template lists them, so the texts can be compared as one
        // ordered list.
        for (HWND child = GetWindow(about, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // The type is a number within the style and not a flag, so it is masked out and
            // compared whole. The OK button does not match and goes to the texts.
            if ((test::StyleOf(child) & SS_TYPEMASK) == SS_ICON) {
                aboutIcon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else {
                aboutTexts.push_back(ReadText(child).value());
            }
        }
        Click(about, IDOK);
        return true;
    });
    // Runs once the box has closed and the main window is active again. With a single device the
    // completion line says "device", not "devices".
    steps.On(MAIN_WINDOW, [&](HWND w) {
        EXPECT_TRUE(Shown(w).ends_with("Search completed, 1 device found.\r\n"));
        Click(w, IDOK);
    });
    Run(steps);
    EXPECT_TRUE(aboutIcon);
    EXPECT_EQ(aboutTexts, (std::vector<std::string>{
                              "Fernwick Locator v4.0.2",
                              "Copyright (C) 2026 Fernwick Devices\nwww.fernwick.example", "OK"}));
}

struct Closing {
    const char* name;
    std::function<void(HWND)> close;
    INT_PTR result;
};

// The first two ways press Exit and return IDOK; the other three cancel. Keys and posted messages
// are handled by the modal loop after the step has returned, as a user's input would be.
TEST(LocatorDlg, ExitEnterEscapeAndTheCloseBoxEndTheRunAndDropTheSearch) {
    const Closing closings[] = {
        {"Exit", [](HWND w) { Click(w, IDOK); }, IDOK},
        {"Enter on Exit", [](HWND w) { test::PressKey(w, VK_RETURN); }, IDOK},
        {"Escape", [](HWND w) { test::PressKey(w, VK_ESCAPE); }, IDCANCEL},
        {"close box", [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
        {"WM_CLOSE", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }, IDCANCEL},
    };
    for (const Closing& c : closings) {
        test::ScriptedEndpoint endpoint;
        CLocatorDlg window{endpoint};
        test::DialogScript steps;
        steps.On(MAIN_WINDOW, [&](HWND w) {
            KillTimer(w, CLocatorDlg::TICK_TIMER);
            // One tick with no answer puts the search well under way, with 49 ticks to go, so it
            // cannot have completed by itself when the window closes.
            SendMessageW(w, WM_TIMER, CLocatorDlg::TICK_TIMER, 0);
            c.close(w);
        });
        INT_PTR result = 0;
        EXPECT_TRUE(steps.Run([&] { result = window.DoModal(); })) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(endpoint.Sent().size(), 1U) << c.name;
        EXPECT_EQ(window.Exchanges().Transcript(), HEADING) << c.name;  // no completion text
    }
}

TEST(LocatorDlg, EnterOnSearchClicksIt) {
    test::ScriptedEndpoint endpoint;
    CLocatorDlg window{endpoint};
    test::DialogScript steps;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        KillTimer(w, CLocatorDlg::TICK_TIMER);
        // With TRUE the first argument is the control's handle. Unlike a bare SetFocus, this
        // message also moves the default button, which is the one Enter clicks.
        SendMessageW(w, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(w, IDC_SEARCH)), TRUE);
        test::PressKey(w, VK_RETURN);
    });
    // The key is handled after the step above returns, so its effect is awaited here. With the
    // timer stopped, only Stop can bring the countdown to 1.
    steps.Until(MAIN_WINDOW, [&](HWND w) {
        if (window.Exchanges().Countdown() != 1) {
            return false;  // the key not handled yet
        }
        Click(w, IDOK);
        return true;
    });
    EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
    EXPECT_EQ(window.Exchanges().Countdown(), 1);  // Stop: the search ends at the next tick
}

// The control of `w` with the focus, by its id; 0 when the focus is nowhere.
int FocusIn(HWND w) {
    const HWND focus = GetFocus();
    // The focus may be in another window of the thread, such as an open dialog, so it counts only
    // if it is within `w`.
    return focus != nullptr && IsChild(w, focus) ? GetDlgCtrlID(focus) : 0;
}

// Steps on the main window: each key pressed in turn, and where the focus went
// after it appended to `focus`.
void PressKeys(test::DialogScript& steps, std::initializer_list<WPARAM> keys,
               std::vector<int>& focus) {
    // Two steps to a key: the modal loop handles the key between them, and reading the focus in
    // the same step would be too early. The key is captured by value because the loop variable is
    // gone when the step runs; `focus` must outlive the run.
    for (const WPARAM key : keys) {
        steps.On(MAIN_WINDOW, [key](HWND w) { test::PressKey(w, key); });
        steps.On(MAIN_WINDOW, [&focus](HWND w) { focus.push_back(FocusIn(w)); });
    }
}

bool IsDefaultButton(HWND w, int id) {
    // The button type is a number in the low bits, so testing one bit would also accept other
    // types that contain it.
    return (test::StyleOf(GetDlgItem(w, id)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// A configuration disables Search and Configure, which had the focus; a search
// started by Enter disables Configure. The keyboard alone goes on reaching
// every button enabled, and the default button is where the focus is.
TEST_F(LocatorDlgTest, TheKeyboardAloneReachesEveryEnabledButtonAfterAConfigurationAndASearch) {
    std::vector<int> focus;
    // Both flags start at the opposite of what is expected, so the checks at the end fail if the
    // step that sets them is not reached.
    bool exitIsDefault = false;
    bool configureIsDefault = true;
    test::DialogScript steps;
    steps.On(MAIN_WINDOW, [&](HWND w) { SearchFinding(w, {test::Device(9)}); });
    // From Exit, where the focus starts, Tab goes to Search and then to Configure.
    PressKeys(steps, {VK_TAB, VK_TAB}, focus);
    steps.On(MAIN_WINDOW, [](HWND w) { test::PressKey(w, VK_SPACE); });  // Configure
    steps.On(test::CONFIGURATION, [](HWND config) {
        test::SetControlText(config, IDC_USERNAME, L"admin");
        test::SetControlText(config, IDC_PASSWORD, L"hall-a");
        test::PressKey(config, VK_RETURN);
    });
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Hold(w);
        ASSERT_EQ(socket.Sent().size(), 2U);
        // Search and Configure are disabled now, so the focus must have moved to Exit. The Tab
        // that follows finds no other button and stays there.
        focus.push_back(FocusIn(w));
        exitIsDefault = IsDefaultButton(w, IDOK);
        configureIsDefault = IsDefaultButton(w, IDC_CONFIGURE);
    });
    PressKeys(steps, {VK_TAB}, focus);
    steps.On(MAIN_WINDOW, [&](HWND w) {
        DeviceRecord echo(std::span<const std::uint8_t, RECORD_SIZE>(socket.Sent()[1].bytes));
        echo.set_tag(DEVICE_TAG);
        StampChecksum(echo);
        Answer(echo, "10.77.1.1");
        Tick(w);
        ASSERT_FALSE(window.Exchanges().Running());
    });
    PressKeys(steps, {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, focus);  // Enter: Search
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Hold(w);
        ASSERT_TRUE(window.Exchanges().Running());
        ASSERT_EQ(Caption(w, IDC_SEARCH), "Stop");
    });
    // Configure is disabled during the search, so Tab only alternates between Exit and Search.
    PressKeys(steps, {VK_TAB, VK_TAB}, focus);
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Answer(test::Device(9), "10.77.1.1");
        Tick(w, Locator::EXCHANGE_TICKS);
        ASSERT_TRUE(Enabled(w, IDC_CONFIGURE));
    });
    PressKeys(steps, {VK_TAB, VK_TAB, VK_TAB}, focus);
    steps.On(MAIN_WINDOW, [](HWND w) { test::PressKey(w, VK_ESCAPE); });
    EXPECT_EQ(Run(steps), IDCANCEL);

    // One entry for each key pressed through PressKeys, plus the one taken right after the
    // configuration was sent: 13 in all. The Space and Escape steps add none.
    EXPECT_EQ(focus, (std::vector<int>{
                         IDC_SEARCH, IDC_CONFIGURE,                 // to Configure
                         IDOK, IDOK,                                // configuring
                         IDC_SEARCH, IDOK, IDC_SEARCH, IDC_SEARCH,  // done; Enter
                         IDOK, IDC_SEARCH,                          // searching
                         IDC_CONFIGURE, IDOK, IDC_SEARCH,           // one device found
                     }));
    EXPECT_TRUE(exitIsDefault);
    EXPECT_FALSE(configureIsDefault);
}

// Another host answered the search for the device too: Configure says so in
// the toolkit's message box, and opens no dialog and sends nothing.
TEST_F(LocatorDlgTest, ADeviceHeardInTwoAnswersIsRefusedInAMessageBox) {
    test::DialogScript steps;
    std::wstring refusal;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        Hold(w);
        // The same MAC from two addresses makes the conflict. Configure is enabled all the same,
        // and the refusal comes only when it is clicked.
        Answer(test::Device(9), "10.77.1.1");
        Answer(test::Device(9), "10.77.1.66");
        Tick(w, Locator::EXCHANGE_TICKS);
        ASSERT_TRUE(Enabled(w, IDC_CONFIGURE));
        Click(w, IDC_CONFIGURE);  // the message box's step answers it

        EXPECT_EQ(socket.Sent().size(), 1U);  // the search alone
        EXPECT_TRUE(Enabled(w, IDC_CONFIGURE));
        Click(w, IDOK);
    });
    steps.On(test::MessageBoxCaption(), [&](HWND box) {
        // Read before the click, which destroys the box and its text.
        refusal = test::MessageText(box);
        Click(box, IDOK);
    });
    Run(steps);
    // The expected text is built from the conflict the window itself recorded, which can still be
    // asked for after the window has closed.
    const std::string expected =
        ConflictRefusal(test::Mac(9), *window.Exchanges().ConflictOf(test::Mac(9)));
    EXPECT_EQ(refusal, std::wstring(expected.begin(), expected.end()));
}

// Sends `datagram` to 127.0.0.1 at `port` from a socket of its own, which
// the sandbox's lo carries.
void SendToLoopback(std::uint16_t port, std::span<const std::uint8_t> datagram) {
    // Winsock must have been started by the caller. The socket is not bound, so the system picks
    // its port when it sends.
    const SOCKET sender = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_NE(sender, INVALID_SOCKET);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    // A datagram goes out whole or not at all, so the count returned must be its full size.
    EXPECT_EQ(sendto(sender, reinterpret_cast<const char*>(datagram.data()),
                     static_cast<int>(datagram.size()), 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to),
              static_cast<int>(datagram.size()));
    closesocket(sender);
}

// With no tick to read it, a datagram is taken from the socket as soon as it
// is there, so that no burst can overrun the system's queue before a tick;
// the next tick reads it from the window's queue.
TEST(LocatorDlg, ADatagramIsTakenFromTheSocketAsSoonAsItIsThere) {
    ASSERT_TRUE(StartSockets());
    WinsockEndpoint endpoint;
    ASSERT_TRUE(endpoint.Create());
    // The very socket the endpoint reads from, so that its queue can be watched from outside.
    const auto socket = static_cast<SOCKET>(endpoint.Sockets().at(0));
    CLocatorDlg window{endpoint};
    test::DialogScript steps;
    steps.On(MAIN_WINDOW, [&](HWND w) {
        // Without the timer no tick can read the datagram, so if the queue empties, the window
        // took it on the socket's own notice.
        KillTimer(w, CLocatorDlg::TICK_TIMER);
        SendToLoopback(endpoint.LocalPort(), test::Device(1).bytes());
    });
    steps.Until(MAIN_WINDOW, [&](HWND) {
        // Starts at 1 so that a failing call, which leaves it as it was, counts as still waiting
        // and not as an empty queue.
        u_long pending = 1;
        ioctlsocket(socket, FIONREAD, &pending);
        return pending == 0;
    });
    steps.On(MAIN_WINDOW, [&](HWND w) {
        SendMessageW(w, WM_TIMER, CLocatorDlg::TICK_TIMER, 0);
        // The datagram that left the socket before this tick was kept, and the tick counts its
        // device.
        EXPECT_EQ(window.Exchanges().Found(), 1);
        Click(w, IDOK);
    });
    EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
}

}  // namespace
}  // namespace fernwick
