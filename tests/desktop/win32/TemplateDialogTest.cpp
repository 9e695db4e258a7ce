#include "desktop/win32/toolkit/DialogTemplateBuilder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <vector>

#include "WindowTestSupport.h"
#include "desktop/templates/ResourceIds.h"
#include "desktop/templates/Templates.h"
#include "desktop/win32/toolkit/MinimisedIcon.h"
#include "net/WindowsText.h"

namespace fernwick {
namespace {

using namespace templates;
using test::Made;

// As the dialog manager maps a control: its position and its size each on
// their own.
RECT InPixels(HWND dialog, int x, int y, int width, int height) {
    // The right and bottom members carry the width and height, so that MapDialogRect rounds each
    // by itself. At 6 pixels for 4 units, x 1 and width 1 both become 2 (1.5 rounded), which puts
    // the right edge at 4; mapping the corner at 2 would give 3.
    RECT r{x, y, width, height};
    MapDialogRect(dialog, &r);
    return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

RECT InClient(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    // A null source window means screen coordinates, which is what GetWindowRect returns. The
    // rectangle is passed as its two corner points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A rectangle as text, for comparing and for the failure message.
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class EveryTemplate : public testing::TestWithParam<const DialogTemplate*> {};

TEST_P(EveryTemplate, TheDialogManagerLaysItOutInDialogUnitsWithItsFontCaptionAndTabOrder) {
    const DialogTemplate& t = *GetParam();
    const Made made(t);
    const HWND d = made.window;
    ASSERT_NE(d, nullptr);

    wchar_t caption[64] = {};
    GetWindowTextW(d, caption, 64);
    EXPECT_EQ(std::wstring(caption), WideFromUtf8(t.caption));
    RECT client;
    GetClientRect(d, &client);
    // The template's size is that of the client area; caption and border come on top, so the outer
    // window rectangle would not match.
    EXPECT_EQ(Text(client), Text(InPixels(d, 0, 0, t.width, t.height)));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(d, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");

    // Every addressed control where the template puts it; a combo box's
    // height includes its dropped-down list, and an icon takes its own size.
    std::vector<HWND> tabStops;
    for (const ControlTemplate& c : t.controls) {
        // Controls with this id are not addressed singly, and GetDlgItem could only return the
        // first of them.
        if (c.id == IDC_STATIC) {
            continue;
        }
        const HWND control = GetDlgItem(d, c.id);
        ASSERT_NE(control, nullptr) << c.name;
        const RECT placed = InClient(d, control);
        const RECT wanted = InPixels(d, c.x, c.y, c.width, c.height);
        EXPECT_EQ(placed.left, wanted.left) << c.name;
        EXPECT_EQ(placed.top, wanted.top) << c.name;
        EXPECT_EQ(placed.right, wanted.right) << c.name;
        if (c.kind != ControlKind::COMBO_BOX) {
            EXPECT_EQ(placed.bottom, wanted.bottom) << c.name;
        }
        // Collected in template order, which is the order the Tab key is expected to follow below.
        if ((c.styles & TAB_STOP) != 0) {
            tabStops.push_back(control);
        }
    }
    // Tab runs through the tab stops in template order, and round again.
    ASSERT_FALSE(tabStops.empty());
    HWND at = tabStops.front();
    // Takes one step per tab stop, and the remainder brings the last step back to the start: with
    // three stops the expected indices are 1, 2, 0. A single stop must lead to itself.
    for (std::size_t i = 1; i <= tabStops.size(); ++i) {
        at = GetNextDlgTabItem(d, at, FALSE);
        EXPECT_EQ(at, tabStops[i % tabStops.size()]) << i;
    }
}

// With Wine's own fonts (fonts-wine) "MS Sans Serif" 8 has the base units of
// Windows at 96 dpi; a substitute font would make every dialog wider than
// its Windows self, and the layouts above would not show it.
TEST(DialogTemplateBuilder, MapsDialogUnitsAsWindowsDoesAt96Dpi) {
    const Made made(ABOUT_BOX);
    EXPECT_EQ(Text(InPixels(made.window, 0, 0, 4, 8)), Text(RECT{0, 0, 6, 13}));
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplate,
                         testing::Values(&LOCATOR_DIALOG, &ABOUT_BOX, &SELECT_DEVICE, &CONFIG),
                         [](const testing::TestParamInfo<const DialogTemplate*>& made) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(made.param->name);
                         });

TEST(DialogTemplateBuilder, GivesTheControlsTheirNativeClassesAndStyles) {
    const Made made(LOCATOR_DIALOG);
    const auto style = [&](int id) {
        return static_cast<DWORD>(GetWindowLongPtrW(GetDlgItem(made.window, id), GWL_STYLE));
    };
    const DWORD output = style(IDC_OUTPUT);
    // Comparing with the full mask demands that each of these bits is set; a check for non-zero
    // would pass with just one of them.
    EXPECT_EQ(output & (ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL),
              static_cast<DWORD>(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL));
    EXPECT_EQ(output & (ES_WANTRETURN | ES_READONLY | WS_TABSTOP | WS_HSCROLL), 0U);
    EXPECT_NE(style(IDC_PROGRESS) & PBS_SMOOTH, 0U);
    // The button type is a number in the low bits and not a set of flags, so it is masked out and
    // compared as a whole.
    EXPECT_EQ(style(IDOK) & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    const DWORD frame = static_cast<DWORD>(GetWindowLongPtrW(made.window, GWL_STYLE));
    EXPECT_NE(frame & WS_SYSMENU, 0U);
    EXPECT_EQ(frame & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0U);
    EXPECT_NE(GetWindowLongPtrW(made.window, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

    const Made select(SELECT_DEVICE);
    const DWORD combo = static_cast<DWORD>(
        GetWindowLongPtrW(GetDlgItem(select.window, IDC_DEVICE_LIST), GWL_STYLE));
    // CBS_DROPDOWNLIST (3) contains the bit of CBS_DROPDOWN (2). Masking with both and comparing
    // tells the editable box from the one that only lists.
    EXPECT_EQ(combo & (CBS_DROPDOWN | CBS_DROPDOWNLIST), static_cast<DWORD>(CBS_DROPDOWN));
    EXPECT_NE(combo & CBS_SORT, 0U);
    EXPECT_EQ(combo & CBS_AUTOHSCROLL, 0U);  // typing stops at the visible width

    const Made config(CONFIG);
    wchar_t cls[32] = {};
    GetClassNameW(GetDlgItem(config.window, IDC_IP_ADDRESS), cls, 32);
    // Window class names ignore case, so the comparison does too.
    EXPECT_EQ(lstrcmpiW(cls, WC_IPADDRESSW), 0);
    const DWORD netbios = static_cast<DWORD>(
        GetWindowLongPtrW(GetDlgItem(config.window, IDC_NETBIOS_NAME), GWL_STYLE));
    // This style capitalises text the program puts in as well as typed text, which is why a
    // device's lower-case name appears in capitals.
    EXPECT_NE(netbios & ES_UPPERCASE, 0U);
}

TEST(MinimisedIcon, StandsCentredWithTheQuotientTruncated) {
    // The results fit (space - icon + 1) / 2: 129 / 2 gives 64 and 69 / 2 gives 34.
    const POINT at = CentredIconOrigin(160, 100, 32, 32);
    EXPECT_EQ(at.x, 64);
    EXPECT_EQ(at.y, 34);
    const POINT small = CentredIconOrigin(20, 10, 32, 32);  // toward zero: -5.5 is -5
    EXPECT_EQ(small.x, -5);
    // -21 / 2 is -10.5 and is cut to -10; rounding down would give -11.
    EXPECT_EQ(small.y, -10);
}

}  // namespace
}  // namespace fernwick
