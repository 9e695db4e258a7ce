/*
 * Runs the device selection dialog modally and checks the result and the index it leaves behind.
 * RunWith fills in the labels, registers an action for the dialog's title and calls DoModal; the
 * action works the live window, and the outcome is read once the dialog has ended. The list shows
 * the labels sorted, but the selected index counts in the caller's order, and the two labels are
 * given in reverse so that a mix-up of the two shows.
 */
#include "desktop/win32/windows/SelectDeviceDlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "WindowTestSupport.h"
#include "desktop/templates/ResourceIds.h"

namespace fernwick {
namespace {

using test::Click;
using test::SELECT_DEVICE;

// In the caller's list order: index 0 sorts behind index 1.
const std::vector<std::string> LABELS = {"00:1A:2B:00:00:09 - Hall A - Fernwick 198 gateway",
                                         "00:1A:2B:00:00:02 - Lab - Fernwick 198 gateway"};

// The edit part of the combo box is a child window of its own, and GetComboBoxInfo gives its
// handle. That call needs cbSize set beforehand; when it fails, the zeroed structure yields null.
HWND TextField(HWND dialog) {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(GetDlgItem(dialog, IDC_DEVICE_LIST), &parts);
    return parts.hwndItem;
}

struct Outcome {
    INT_PTR result;
    // Empty when the dialog ended without a choice, so that index 0 remains a real answer.
    std::optional<std::size_t> selected;
};

// Opens a fresh dialog for each call, so no selection carries over from one run to the next. The
// action must bring the dialog to an end, or DoModal does not return.
Outcome RunWith(const std::function<void(HWND)>& act) {
    CSelectDeviceDlg dialog;
    dialog.m_labels = LABELS;
    test::DialogScript steps;
    steps.On(SELECT_DEVICE, act);
    // Zero is neither IDOK nor IDCANCEL, so a run that never stored a result fails the callers'
    // comparisons.
    INT_PTR result = 0;
    EXPECT_TRUE(steps.Run([&] { result = dialog.DoModal(); }));
    return {result, dialog.m_nSelected};
}

TEST(SelectDeviceDlg, ListsTheLabelsSortedWithTheFirstPreselectedAndEnterTakesIt) {
    std::vector<std::wstring> listed;
    std::vector<LRESULT> data;
    const Outcome outcome = RunWith([&](HWND d) {
        const HWND list = GetDlgItem(d, IDC_DEVICE_LIST);
        for (WPARAM i = 0; i < static_cast<WPARAM>(SendMessageW(list, CB_GETCOUNT, 0, 0)); ++i) {
            wchar_t text[128] = {};
            SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            listed.emplace_back(text);
            // The item data carries the label's index in the caller's list, which sorting would
            // otherwise lose: row 0 shows "...02 - Lab" and holds 1.
            data.push_back(SendMessageW(list, CB_GETITEMDATA, i, 0));
        }
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
        // Enter works on the default button, and PressKey posts to the control with the focus, so
        // the starting focus is part of what is checked.
        EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
        test::PressKey(d, VK_RETURN);
    });
    EXPECT_EQ(listed,
              (std::vector<std::wstring>{L"00:1A:2B:00:00:02 - Lab - Fernwick 198 gateway",
                                         L"00:1A:2B:00:00:09 - Hall A - Fernwick 198 gateway"}));
    EXPECT_EQ(data, (std::vector<LRESULT>{1, 0}));
    EXPECT_EQ(outcome.result, IDOK);
    EXPECT_EQ(outcome.selected, 1U);
}

TEST(SelectDeviceDlg, TheOtherItemGivesItsOwnIndex) {
    const Outcome outcome = RunWith([](HWND d) {
        // CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so OK has to ask the list for its
        // current row. Row 1 is "...09 - Hall A", index 0 for the caller.
        SendDlgItemMessageW(d, IDC_DEVICE_LIST, CB_SETCURSEL, 1, 0);
        Click(d, IDOK);
    });
    EXPECT_EQ(outcome.result, IDOK);
    EXPECT_EQ(outcome.selected, 0U);
}

TEST(SelectDeviceDlg, CancelEscapeAndTheCloseBoxChooseNothing) {
    // A click, the Escape key that the dialog manager turns into IDCANCEL, and the system menu's
    // close command.
    const std::function<void(HWND)> cancels[] = {
        [](HWND d) { Click(d, IDCANCEL); },
        [](HWND d) { test::PressKey(d, VK_ESCAPE); },
        [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (std::size_t i = 0; i < std::size(cancels); ++i) {
        const Outcome outcome = RunWith(cancels[i]);
        EXPECT_EQ(outcome.result, IDCANCEL) << i;
        // The first row is preselected on opening, yet cancelling must not hand it out.
        EXPECT_EQ(outcome.selected, std::nullopt) << i;
    }
}

struct TypedCase {
    const wchar_t* typed;
    std::optional<std::size_t> chosen;  // nothing: the dialog stays open
};

TEST(SelectDeviceDlg, TypedTextChoosesTheItemItNamesOrElseKeepsTheDialogOpen) {
    // A text counts when it equals a label or begins exactly one of them. "Lab" occurs inside a
    // label but begins none, so it is refused.
    const TypedCase cases[] = {
        {L"00:1a:2b:00:00:09 - hall a - fernwick 198 gateway", 0},  // a whole text, any case
        {L"  00:1A:2B:00:00:02 - Lab - Fernwick 198 gateway ", 1},  // blanks around it
        {L"00:1a:2b:00:00:02", 1},                                  // the beginning of one only
        {L"00:1A:2B:00:00:0", std::nullopt},                        // the beginning of both
        {L"Lab", std::nullopt},
        {L"\b", std::nullopt},  // emptied
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TypedCase& c = cases[i];
        bool stayedOpen = false;
        bool selectedAll = false;
        const Outcome outcome = RunWith([&](HWND d) {
            const HWND field = TextField(d);
            // With TRUE as its last argument this message takes a window handle and moves the
            // focus as the Tab key would, keeping the dialog manager's record of the default
            // button right.
            SendMessageW(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, IDC_DEVICE_LIST)),
                         TRUE);
            // Everything is selected so that the first typed character replaces the preselected
            // label; for the "\b" case the backspace deletes it all.
            SendMessageW(field, EM_SETSEL, 0, -1);
            test::Type(field, c.typed);
            // Typing has cleared the current row, so OK can find the item only through the text.
            EXPECT_EQ(SendDlgItemMessageW(d, IDC_DEVICE_LIST, CB_GETCURSEL, 0, 0), CB_ERR);
            Click(d, IDOK);
            stayedOpen = IsWindowVisible(d) != FALSE && test::FindDialog(SELECT_DEVICE) == d;
            if (stayedOpen) {
                DWORD start = 0;
                DWORD end = 0;
                SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                             reinterpret_cast<LPARAM>(&end));
                // After a refusal the whole text is selected and focused, ready to be typed over.
                // An emptied field passes as well, with start, end and length all 0.
                selectedAll = start == 0 &&
                              end == static_cast<DWORD>(GetWindowTextLengthW(field)) &&
                              GetFocus() == field;
                // A dialog that refused the text is still in its modal loop and has to be
                // cancelled, or RunWith would hang.
                Click(d, IDCANCEL);
            }
        });
        EXPECT_EQ(outcome.selected, c.chosen) << i;
        EXPECT_EQ(stayedOpen, !c.chosen) << i;
        if (!c.chosen) {
            EXPECT_TRUE(selectedAll) << i;
        }
    }
}

}  // namespace
}  // namespace fernwick
