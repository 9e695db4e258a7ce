// fernwick-locator.exe as a user runs it, against fernwick-devsim's
// end-to-end devices (tests/e2e/devices.json) in the same sandbox: this
// program starts it and works its windows from outside, by messages, as a
// user would with the mouse.
//
//   fernwick_win32_exe_e2e LOCATOR_EXE
//
// LOCATOR_EXE is an absolute Linux path.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop/templates/ResourceIds.h"
#include "desktop/win32/tools/RemoteDialogs.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

using namespace std::chrono_literals;

// Filled by wmain before RUN_ALL_TESTS, because a TEST body takes no arguments.
std::wstring g_locator;

std::string Shown(HWND main) {
    std::string bytes;
    for (const wchar_t c : remote::ControlText(main, IDC_OUTPUT)) {
        bytes += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return bytes;
}

TEST(LocatorExe, SearchesListsConfiguresAndReportsAgainstTheSimulatedDevices) {
    test::RequireSandbox(test::Sandbox::Routed);
    const remote::Program locator(g_locator);
    ASSERT_TRUE(locator.Started());

    const HWND main = remote::WaitForDialog(L"Fernwick Locator 4.0.2");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(
        remote::WaitForText(main, IDC_OUTPUT, L"Searching for remote devices, please wait.\r\n"));
    // The list is copied only after this line has appeared; a copy taken earlier could miss
    // devices that are still answering. Without it the later steps have nothing to work on, hence
    // ASSERT.
    ASSERT_TRUE(remote::WaitForText(main, IDC_OUTPUT, L"Search completed, 4 devices found.\r\n"))
        << Shown(main);
    const std::wstring found = remote::ControlText(main, IDC_OUTPUT);
    // One search string covers all three lines, so their order and their indentation are checked
    // too.
    EXPECT_NE(found.find(L"10.77.1.1 ---> Fernwick 198 Modbus gateway\r\n    Location: Hall A\r\n"
                         L"    MAC: 00:1A:2B:00:01:01\r\n"),
              std::wstring::npos);
    EXPECT_NE(found.find(L"    Location: Halle B, S\u00FCd\r\n"), std::wstring::npos);
    EXPECT_NE(found.find(L"WARNING: Incompatible device!"), std::wstring::npos);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, IDC_CONFIGURE)));

    remote::Press(main, IDC_CONFIGURE);
    const HWND select = remote::WaitForDialog(L"Select Device");
    ASSERT_NE(select, nullptr);
    remote::Press(select, IDOK);  // the first in MAC order: 00:1A:2B:00:01:01
    const HWND config = remote::WaitForDialog(L"Fernwick configuration");
    ASSERT_NE(config, nullptr);
    // The location comes filled in from the device, while the user name opens empty and has to be
    // typed.
    EXPECT_EQ(remote::ControlText(config, IDC_LOCATION), L"Hall A");
    EXPECT_EQ(remote::ControlText(config, IDC_USERNAME), L"");
    remote::SetControlText(config, IDC_LOCATION, L"Halle S\u00FCd");
    remote::SetControlText(config, IDC_USERNAME, L"admin");
    remote::SetControlText(config, IDC_PASSWORD, L"hall-a");
    remote::Press(config, IDOK);

    EXPECT_TRUE(remote::WaitForText(main, IDC_OUTPUT,
                                    L"    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n"))
        << Shown(main);

    remote::Press(main, IDOK);  // Exit
    EXPECT_TRUE(locator.Ends(10s));
}

// Its arguments come in UTF-16 and the refusal quotes them: not in the code page.
TEST(LocatorExe, RefusesAnUnknownArgumentQuotingItAsGiven) {
    const remote::Program locator(g_locator, L"B\u00FCro");
    ASSERT_TRUE(locator.Started());
    const HWND box = remote::WaitForDialog(L"fernwick-locator");
    ASSERT_NE(box, nullptr);
    constexpr int MESSAGE_TEXT = 0xFFFF;  // the message box's static text
    EXPECT_EQ(remote::ControlText(box, MESSAGE_TEXT).rfind(L"Unknown argument: B\u00FCro.", 0), 0U);
    remote::Press(box, IDOK);
    EXPECT_TRUE(locator.Ends(10s));
}

}  // namespace
}  // namespace fernwick

int wmain(int argc, wchar_t** argv) {
    // Runs before the count is checked, because it takes the --gtest_ flags out of argv and lowers
    // argc: with one filter flag and the path, argc falls from 3 to 2.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fernwick_win32_exe_e2e LOCATOR_EXE\n");
        // Tells wrong usage apart from failed tests, for which RUN_ALL_TESTS returns 1.
        return 2;
    }
    fernwick::g_locator = argv[1];
    return RUN_ALL_TESTS();
}
