// The window's "Search on" submenu over real sockets under Wine, inside
// netns-sandbox.sh with the segment of netns-segment.sh: v0 has the default
// route and nothing behind it; fernwick-devsim plays the two devices of
// segment.json (10.78.1.1 and 10.78.1.2) behind lan0 and lan1
// (search-on-over-links.sh starts it).
#include <winsock2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowMenuSupport.h"
#include "WindowTestSupport.h"
#include "desktop/menus/MenuSettings.h"
#include "desktop/templates/ProgramStrings.h"
#include "desktop/templates/ResourceIds.h"
#include "desktop/win32/windows/LocatorDlg.h"
#include "net/SocketsStartup.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using test::Click;
using test::MAIN_WINDOW;

constexpr char NONE_FOUND[] = "Search completed, 0 devices found.\r\n";
constexpr char BOTH_FOUND[] = "Search completed, 2 devices found.\r\n";

using Entry = test::MenuShown;
using test::MenuText;

// The "Search on" submenu of the system menu, found above "Code page" and
// the separator before About, which is last.
HMENU SearchOnMenu(HWND w) {
    const HMENU system = GetSystemMenu(w, FALSE);
    const int count = GetMenuItemCount(system);
    EXPECT_EQ(GetMenuItemID(system, count - 1), IDM_ABOUTBOX);
    EXPECT_EQ(GetMenuState(system, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(MenuText(system, count - 3), L"Code page");
    EXPECT_EQ(MenuText(system, count - 4), L"Search on");
    return GetSubMenu(system, count - 4);
}

std::vector<Entry> Entries(HWND w) {
    return test::SubmenuEntries(w, SearchOnMenu(w));
}

void Choose(HWND w, const std::wstring& text) {
    test::ChooseEntry(w, SearchOnMenu(w), text);
}

class SearchOnOverLinks : public testing::Test {
  protected:
    void SetUp() override {
        test::RequireSandbox(test::Sandbox::Segment);
        ASSERT_TRUE(StartSockets());
        KeepSearchOn({});
    }

    // Waits, inside the window's modal loop, for the exchange under way to end.
    test::DialogScript& AfterExchange(test::DialogScript& steps, CLocatorDlg& window) {
        return steps.Until(MAIN_WINDOW, [&](HWND) { return !window.Exchanges().Running(); });
    }

    static bool EndsWith(const CLocatorDlg& window, const std::string& end) {
        return window.Exchanges().Transcript().ends_with(end);
    }
};

TEST_F(SearchOnOverLinks, TheDevicesLinkChosenFindsAndConfiguresThemAndIsKeptForTheNextRun) {
    {
        CLocatorDlg window;
        test::DialogScript steps;
        AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
            EXPECT_TRUE(EndsWith(window, NONE_FOUND)) << window.Exchanges().Transcript();
            EXPECT_EQ(Entries(w), (std::vector<Entry>{
                                      {L"Where the routing sends it", true, true},
                                      {L"All interfaces", false, true},
                                      {L"v0 (10.77.0.1)", false, true},
                                      {L"lan0 (10.78.0.1)", false, true},
                                      {L"lan1 (10.79.0.1)", false, true},
                                  }));
            Choose(w, L"lan0 (10.78.0.1)");
            Click(w, IDC_SEARCH);
        });
        AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
            EXPECT_TRUE(EndsWith(window, BOTH_FOUND)) << window.Exchanges().Transcript();
            Click(w, IDC_CONFIGURE);
        });
        steps.On(test::SELECT_DEVICE, [](HWND select) {
            Click(select, ID_OK);  // the first in MAC order: 00:1A:2B:00:04:01, Line 1
        });
        steps.On(test::CONFIGURATION, [](HWND config) {
            test::SetControlText(config, IDC_LOCATION, L"Line 1, east");
            test::SetControlText(config, IDC_USERNAME, L"admin");
            test::SetControlText(config, IDC_PASSWORD, L"line-1");
            Click(config, ID_OK);
        });
        AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
            EXPECT_NE(
                window.Exchanges().Transcript().find("<< OK: Device succesfully configured>>"),
                std::string::npos)
                << window.Exchanges().Transcript();
            Click(w, ID_OK);
        });
        EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
    }
    EXPECT_EQ(KeptSearchOn(), (InterfaceChoice{{"lan0"}, false}));

    // The next run searches on lan0 from its first search on.
    CLocatorDlg window;
    test::DialogScript steps;
    AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
        EXPECT_TRUE(EndsWith(window, BOTH_FOUND)) << window.Exchanges().Transcript();
        EXPECT_NE(window.Exchanges().Transcript().find("Location: Line 1, east"),
                  std::string::npos);
        EXPECT_EQ(Entries(w)[3], (Entry{L"lan0 (10.78.0.1)", true, true}));
        Click(w, ID_OK);
    });
    EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
}

TEST_F(SearchOnOverLinks, AChoiceForTheRunHoldsForItAlone) {
    CLocatorDlg window;
    window.ForRun({InterfaceChoice{{"lan1"}, false}, std::nullopt});
    test::DialogScript steps;
    AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
        EXPECT_TRUE(EndsWith(window, BOTH_FOUND)) << window.Exchanges().Transcript();
        EXPECT_EQ(Entries(w)[4], (Entry{L"lan1 (10.79.0.1)", true, true}));
        Click(w, ID_OK);
    });
    EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
    EXPECT_EQ(KeptSearchOn(), InterfaceChoice{});
}

TEST_F(SearchOnOverLinks, AKeptInterfaceThatIsGoneIsShownSoAndTheRoutingTakesTheSearch) {
    KeepSearchOn({{"usb0"}, false});
    CLocatorDlg window;
    test::DialogScript steps;
    AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
        EXPECT_TRUE(EndsWith(window, NONE_FOUND)) << window.Exchanges().Transcript();
        const auto entries = Entries(w);
        ASSERT_EQ(entries.size(), 6U);
        EXPECT_FALSE(entries[0].checked);
        EXPECT_EQ(entries[5], (Entry{L"usb0 (gone)", true, false}));
        // The About box is reached as before.
        PostMessageW(w, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    });
    steps.On(test::ABOUT_BOX, [](HWND about) { Click(about, ID_OK); });
    steps.On(MAIN_WINDOW, [](HWND w) { Click(w, ID_OK); });
    EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
    EXPECT_EQ(KeptSearchOn(), (InterfaceChoice{{"usb0"}, false}));
}

}  // namespace
}  // namespace fernwick
