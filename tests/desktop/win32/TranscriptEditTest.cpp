#include "desktop/win32/toolkit/TranscriptEdit.h"

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "desktop/templates/ResourceIds.h"
#include "desktop/templates/Templates.h"
#include "desktop/win32/toolkit/WideText.h"

namespace fernwick {
namespace {

using test::Made;

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// What the user sees of the control and what it would give back.
struct View {
    std::wstring text;
    LRESULT lines = 0;
    LRESULT firstVisible = 0;
    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
    LRESULT firstCharAt = 0;  // where the first character stands: the scroll offsets
    int scrollMax = 0;
    UINT scrollPage = 0;
    int scrollPos = 0;
    bool canUndo = false;

    friend bool operator==(const View&, const View&) = default;
};

View ViewOf(HWND edit) {
    View view;
    view.text = test::TextOf(edit);
    view.lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    view.firstVisible = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&view.selectionStart),
                 reinterpret_cast<LPARAM>(&view.selectionEnd));
    view.firstCharAt = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_ALL;
    GetScrollInfo(edit, SB_VERT, &scroll);
    view.scrollMax = scroll.nMax;
    view.scrollPage = scroll.nPage;
    view.scrollPos = scroll.nPos;
    view.canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0) != 0;
    return view;
}

struct ShowCase {
    const char* name;
    std::string first;
    std::string second;
    bool typedBetween;  // the user types into the control between the two
};

// However the second transcript is shown, appended or replacing the first,
// the control ends up as a whole replacement with it leaves a fresh one.
TEST(TranscriptEdit, ShowingATranscriptGivesWhatReplacingTheWholeTextGives) {
    const std::string heading = "Searching for remote devices, please wait.\r\n\r\n";
    const std::string block =
        "10.77.1.1 ---> Fernwick 198 gateway with a description wider than the control\r\n"
        "    Location: Hall A\r\n    MAC: 00:1A:2B:00:00:09\r\n\r\n";
    const ShowCase cases[] = {
        {"continued", heading, heading + block + block, false},
        {"unchanged", heading + block, heading + block, false},
        {"from empty", "", heading, false},
        {"a new heading", heading + block, "Sending new configuration\r\n\r\n", false},
        {"shorter", heading + block, heading, false},
        {"typed into", heading, heading + block, true},
        {"CR LF cut in two", heading + "A\r", heading + "A\r\nB\r\n", false},
        {"Windows-1252 letters", heading, heading + "Halle \xFC\x80\x83\r\n", false},
        {"added below the view", heading + Repeated(block, 20), heading + Repeated(block, 40),
         false},
    };
    // Fresh for each case: a transcript that the edit has not shown replaces
    // whatever the control holds.
    const Made shownWindow(templates::LOCATOR_DIALOG);
    const HWND shownEdit = GetDlgItem(shownWindow.window, IDC_OUTPUT);
    const Made replacedWindow(templates::LOCATOR_DIALOG);
    const HWND replacedEdit = GetDlgItem(replacedWindow.window, IDC_OUTPUT);
    for (const ShowCase& c : cases) {
        TranscriptEdit shown;
        shown.Attach(shownEdit);
        shown.ShowTranscript(c.first);
        if (c.typedBetween) {
            test::Type(shownEdit, L"typed");
        }
        // The user goes to the end, scrolling the view with the caret.
        const auto end = static_cast<WPARAM>(GetWindowTextLengthW(shownEdit));
        SendMessageW(shownEdit, EM_SETSEL, end, static_cast<LPARAM>(end));
        SendMessageW(shownEdit, EM_SCROLLCARET, 0, 0);
        shown.ShowTranscript(c.second);

        SetWindowTextW(replacedEdit, CodePageToWide(c.second).c_str());

        const View view = ViewOf(shownEdit);
        EXPECT_TRUE(view == ViewOf(replacedEdit)) << c.name;
        EXPECT_EQ(view.firstVisible, 0) << c.name;
        EXPECT_EQ(view.selectionEnd, 0U) << c.name;
    }
}

}  // namespace
}  // namespace fernwick
