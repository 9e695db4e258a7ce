#include "desktop/win32/windows/AboutDlg.h"

#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace fernwick {
namespace {

// OK starts a group of its own, so the arrow keys, which move the focus within
// a group, leave it there; Enter still ends the box.
TEST(AboutDlg, TheArrowKeysLeaveTheFocusOnOk) {
    for (const WPARAM key : {WPARAM{VK_DOWN}, WPARAM{VK_RIGHT}, WPARAM{VK_UP}, WPARAM{VK_LEFT}}) {
        CAboutDlg about;
        HWND ok = nullptr;
        HWND focus = nullptr;
        test::DialogScript steps;
        steps.On(test::ABOUT_BOX, [&](HWND box) {
            ok = GetDlgItem(box, IDOK);
            test::PressKey(box, key);
        });
        steps.On(test::ABOUT_BOX, [&](HWND box) {
            focus = GetFocus();
            test::PressKey(box, VK_RETURN);
        });
        INT_PTR result = 0;
        EXPECT_TRUE(steps.Run([&] { result = about.DoModal(); })) << key;
        EXPECT_EQ(focus, ok) << key;
        EXPECT_EQ(result, IDOK) << key;
    }
}

}  // namespace
}  // namespace fernwick
