/*
 * Checks how the application starts: which sockets version it asks for, what it does when the
 * layer refuses or grants another one, and that crash handling is in place before the main window
 * runs. The sockets layer and the window factory are both passed in, so the tests decide the grant
 * and see whether a window was made. InitInstance runs the window modally and returns false in the
 * tested runs, even after a normal close.
 */
#include "desktop/win32/app/LocatorApp.h"

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "desktop/win32/windows/LocatorDlg.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

using test::Click;

// A sockets layer that grants what the test says, and counts its calls.
class ScriptedLayer final : public SocketsLayer {
  public:
    explicit ScriptedLayer(std::optional<SocketsVersion> granted) : m_granted(granted) {}

    // Keeps the request for the test to check and answers with the scripted grant, whatever was
    // asked.
    std::optional<SocketsVersion> Start(SocketsVersion requested) override {
        asked = requested;
        return m_granted;
    }
    void Release() override { ++released; }

    std::optional<SocketsVersion> asked;
    int released = 0;

  private:
    std::optional<SocketsVersion> m_granted;
};

struct FailingStart {
    const char* name;
    std::optional<SocketsVersion> granted;
    // A layer that started must be released once even if its version is wrong; one that did not
    // start must not be released.
    int released;
};

TEST(LocatorApp, ASocketsLayerThatFailsOrGrantsAnotherVersionEndsWithTheMessageAndNoWindow) {
    const FailingStart cases[] = {
        {"does not start", std::nullopt, 0},
        {"grants 1.0", SocketsVersion{1, 0}, 1},
        {"grants 2.2", SocketsVersion{2, 2}, 1},
    };
    for (const FailingStart& c : cases) {
        ScriptedLayer layer(c.granted);
        int windows = 0;
        // Returning null is enough here, because the start must end before the factory is called.
        CLocatorApp app(layer, [&] {
            ++windows;
            return std::unique_ptr<CLocatorDlg>();
        });
        std::wstring message;
        test::DialogScript steps;
        steps.On(test::MessageBoxCaption(), [&](HWND box) {
            message = test::MessageText(box);
            Click(box, IDOK);
        });
        // Starts as true, so the check for false also shows that InitInstance returned.
        bool result = true;
        EXPECT_TRUE(steps.Run([&] { result = app.InitInstance(); })) << c.name;
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(message, L"Windows sockets initialization failed.") << c.name;
        EXPECT_EQ(windows, 0) << c.name;
        EXPECT_EQ(layer.asked, (SocketsVersion{1, 1})) << c.name;
        EXPECT_EQ(layer.released, c.released) << c.name;
    }
}

TEST(LocatorApp, VersionOneOneRunsTheMainWindowUntilItCloses) {
    ScriptedLayer layer(SocketsVersion{1, 1});
    test::ScriptedEndpoint socket;
    CLocatorApp app(layer, [&] { return std::make_unique<CLocatorDlg>(socket); });
    test::DialogScript steps;
    steps.On(test::MAIN_WINDOW, [](HWND w) { test::PressKey(w, VK_ESCAPE); });
    bool result = true;
    EXPECT_TRUE(steps.Run([&] { result = app.InitInstance(); }));
    EXPECT_FALSE(result);
    EXPECT_EQ(layer.released, 0);  // the layer lasts until the process ends
    // The script only presses Escape, so this one message is sent by the window itself on opening.
    EXPECT_EQ(socket.Sent().size(), 1U);
}

LONG WINAPI NoFilterOfOurs(EXCEPTION_POINTERS* /*exception*/) {
    return EXCEPTION_CONTINUE_SEARCH;
}

// Before the window opens, and so before any password can be typed, a crash
// is kept from Windows Error Reporting and its error box.
TEST(LocatorApp, TheMainWindowRunsWithCrashesKeptFromErrorReporting) {
    // Clears the error mode and installs a known filter, so that what the step finds must come
    // from the application. Both are process-wide and are put back after the run.
    const UINT modeBefore = SetErrorMode(0);
    const LPTOP_LEVEL_EXCEPTION_FILTER filterBefore = SetUnhandledExceptionFilter(NoFilterOfOurs);
    ScriptedLayer layer(SocketsVersion{1, 1});
    test::ScriptedEndpoint socket;
    CLocatorApp app(layer, [&] { return std::make_unique<CLocatorDlg>(socket); });
    UINT mode = 0;
    LPTOP_LEVEL_EXCEPTION_FILTER filter = nullptr;
    test::DialogScript steps;
    steps.On(test::MAIN_WINDOW, [&](HWND w) {
        mode = GetErrorMode();
        // Windows hands out the current filter only in exchange for a new one, so null is set for
        // a moment and the found filter restored at once.
        filter = SetUnhandledExceptionFilter(nullptr);
        SetUnhandledExceptionFilter(filter);
        test::PressKey(w, VK_ESCAPE);
    });
    EXPECT_TRUE(steps.Run([&] { app.InitInstance(); }));
    SetUnhandledExceptionFilter(filterBefore);
    SetErrorMode(modeBefore);

    EXPECT_EQ(mode & (SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS),
              static_cast<UINT>(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS));
    EXPECT_NE(filter, nullptr);
    EXPECT_NE(filter, &NoFilterOfOurs);
}

}  // namespace
}  // namespace fernwick
