// The window's "Code page" submenu over real sockets under Wine, inside
// netns-sandbox.sh, with fernwick-devsim playing a device of a Russian plant
// whose texts are in Windows-1251 (devices-cyrillic.json, 10.77.1.1;
// code-page-menu.sh starts it, and checks the bytes the device heard).
#include <winsock2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowMenuSupport.h"
#include "WindowTestSupport.h"
#include "desktop/menus/MenuSettings.h"
#include "desktop/templates/ResourceIds.h"
#include "desktop/win32/windows/LocatorDlg.h"
#include "net/SocketsStartup.h"
#include "protocol/TextCodePage.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using test::CheckedEntries;
using test::Click;
using test::MAIN_WINDOW;

constexpr wchar_t CODE_PAGE[] = L"Code page";
const std::wstring CYRILLIC = L"Windows-1251 (Cyrillic)";
const std::wstring CENTRAL_EUROPEAN = L"Windows-1250 (Central European)";
const std::wstring SYSTEMS = L"As the system uses (Windows-1252)";

bool Shows(HWND w, const std::wstring& text) {
    return test::ControlText(w, IDC_OUTPUT).find(text) != std::wstring::npos;
}

class CodePageMenu : public testing::Test {
  protected:
    void SetUp() override {
        test::RequireSandbox(test::Sandbox::Routed);
        ASSERT_TRUE(StartSockets());
        KeepCodePage(std::nullopt);
        // As a program starts: in the system's code page.
        UseTextCodePage(HostCodePage());
    }

    // Waits, inside the window's modal loop, for the exchange under way to end.
    test::DialogScript& AfterExchange(test::DialogScript& steps, CLocatorDlg& window) {
        return steps.Until(MAIN_WINDOW, [&](HWND) { return !window.Exchanges().Running(); });
    }
};

TEST_F(CodePageMenu, AChoiceTakesTheNextExchangeOnAndIsKeptForTheNextRun) {
    {
        CLocatorDlg window;
        test::DialogScript steps;
        steps.On(MAIN_WINDOW, [&](HWND w) {
            EXPECT_TRUE(window.Exchanges().Running());
            EXPECT_EQ(CheckedEntries(w, CODE_PAGE), std::vector<std::wstring>{SYSTEMS});
            // Chosen while the first search runs: that search reads on as it began.
            test::ChooseEntry(w, test::SystemSubmenu(w, CODE_PAGE), CYRILLIC);
            EXPECT_EQ(CheckedEntries(w, CODE_PAGE), std::vector<std::wstring>{CYRILLIC});
        });
        AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
            EXPECT_TRUE(Shows(w, L"    Location: \u00D6\u00E5\u00F5 1\r\n"));  // Öåõ
            Click(w, IDC_SEARCH);
        });
        AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
            EXPECT_TRUE(Shows(w, L"10.77.1.1 ---> Шлюз Fernwick 198\r\n    Location: Цех 1\r\n"));
            Click(w, IDC_CONFIGURE);
        });
        // Typed in Cyrillic; the device takes it only with the digest over its
        // password's 1251 bytes.
        steps.On(test::CONFIGURATION, [](HWND config) {
            test::SetControlText(config, IDC_LOCATION, L"Цех 2, участок 3");
            test::SetControlText(config, IDC_USERNAME, L"наладчик");
            test::SetControlText(config, IDC_PASSWORD, L"пароль-цех");
            Click(config, ID_OK);
        });
        AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
            EXPECT_TRUE(Shows(w, L"<< OK: Device succesfully configured>>"))
                << window.Exchanges().Transcript();
            Click(w, ID_OK);
        });
        EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
    }
    EXPECT_EQ(KeptCodePage(), CodePage::Find(1251));

    // The next run, in a process that starts in the system's code page.
    UseTextCodePage(HostCodePage());
    CLocatorDlg window;
    test::DialogScript steps;
    AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
        EXPECT_EQ(CheckedEntries(w, CODE_PAGE), std::vector<std::wstring>{CYRILLIC});
        EXPECT_TRUE(Shows(w, L"    Location: Цех 2, участок 3\r\n"))
            << window.Exchanges().Transcript();
        Click(w, ID_OK);
    });
    EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
}

TEST_F(CodePageMenu, ACodePageForTheRunIsShownCheckedAndNeverKept) {
    KeepCodePage(CodePage::Find(1251));
    CLocatorDlg window;
    window.ForRun({std::nullopt, CodePage::Find(1250)});
    test::DialogScript steps;
    AfterExchange(steps, window).On(MAIN_WINDOW, [&](HWND w) {
        EXPECT_EQ(CheckedEntries(w, CODE_PAGE), std::vector<std::wstring>{CENTRAL_EUROPEAN});
        // D6 E5 F5, the location's first letters before and after the
        // other test, in Windows-1250.
        EXPECT_TRUE(Shows(w, L"    Location: \u00D6\u013A\u0151 "))
            << window.Exchanges().Transcript();
        // The system's entry keeps no choice.
        test::ChooseEntry(w, test::SystemSubmenu(w, CODE_PAGE), SYSTEMS);
        Click(w, ID_OK);
    });
    EXPECT_TRUE(steps.Run([&] { window.DoModal(); }));
    EXPECT_EQ(KeptCodePage(), std::nullopt);
}

}  // namespace
}  // namespace fernwick
