// The window's "Search on" submenu over real sockets, inside netns-sandbox.sh
// with the segment of netns-segment.sh: v0 has the default route and nothing
// behind it; the two devices of segment.json (10.78.1.1 and 10.78.1.2) sit
// behind lan0 and lan1, where no route leads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QMenu>
#include <QPushButton>
#include <QSettings>

#include "GuiTestSupport.h"
#include "WindowMenuSupport.h"
#include "WindowTestSupport.h"
#include "desktop/menus/MenuSettings.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/SortedComboBox.h"
#include "desktop/qt/windows/ConfigDlg.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "desktop/qt/windows/SelectDeviceDlg.h"
#include "desktop/templates/ProgramStrings.h"
#include "desktop/templates/ResourceIds.h"
#include "support/DevsimProcess.h"
#include "support/Sandbox.h"
#include "support/TempDirectory.h"

namespace fernwick {
namespace {

using test::Completes;
using test::WindowMenu;

constexpr char NONE_FOUND[] = "Search completed, 0 devices found.\r\n";
constexpr char BOTH_FOUND[] = "Search completed, 2 devices found.\r\n";

using Entry = test::MenuShown;

// Googletest builds a new fixture for each test, so each has a fresh settings folder, and a choice
// kept by one test is not found by the next.
class SearchOnOverTwoLinks : public testing::Test {
  protected:
    // QSettings::setPath reaches only the QSettings objects made after it, so it has to come
    // before a test builds its window. The simulator is started through nsenter, which puts it
    // into the network namespace named by FERNWICK_SEGMENT_NETNS, while the test and its windows
    // stay in their own.
    void SetUp() override {
        test::RequireSandbox(test::Sandbox::Segment);
        // The user's settings of this test alone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(directory.path().string()));
        // On the segment, after the check: never on the host's network.
        simulator = std::make_unique<test::DevsimProcess>(
            directory.path(), std::vector<std::string>{"--config", FERNWICK_SEGMENT_DEVICES},
            std::vector<std::string>{"/usr/bin/nsenter",
                                     std::string("--net=") + std::getenv("FERNWICK_SEGMENT_NETNS"),
                                     "--"});
        // A fatal failure in SetUp makes googletest skip the test body, so no window searches for
        // devices that are not there yet.
        ASSERT_TRUE(simulator->WaitReady());
    }

    static std::vector<Entry> SearchOnEntries(CLocatorDlg& window) {
        return test::SubmenuEntries(window, "Search on");
    }

    static void Choose(CLocatorDlg& window, const QString& text) {
        test::ChooseEntry(window, "Search on", text);
    }

    // Waits for the exchange to end before reading the transcript. The wait is checked with
    // EXPECT_TRUE, so after a timeout the caller still gets the text and can print what came.
    static std::string SearchAgain(CLocatorDlg& window) {
        window.ControlAs<QPushButton>(IDC_SEARCH)->click();
        EXPECT_TRUE(Completes(window));
        return window.Exchanges().Transcript();
    }

    const test::TempDirectory directory{"fernwick-search-on"};
    std::unique_ptr<test::DevsimProcess> simulator;
};

// Showing the window is enough to start a search, so the test waits without a click. Nothing is
// kept yet, so that search goes by the routing, out of v0, and finds nobody.
TEST_F(SearchOnOverTwoLinks, TheMenuListsEveryLinkAndTheFixedEntriesAboveAbout) {
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));
    EXPECT_TRUE(window.Exchanges().Transcript().ends_with(NONE_FOUND));

    const auto items = WindowMenu(window).actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "Search on");
    EXPECT_EQ(items[1]->text(), "Code page");
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->text(), "&About Fernwick Locator...");
    EXPECT_EQ(items[3]->data().toUInt(), IDM_ABOUTBOX);
    EXPECT_EQ(SearchOnEntries(window), (std::vector<Entry>{
                                           {"Where the routing sends it", true, true},
                                           {"All interfaces", false, true},
                                           {"v0 (10.77.0.1)", false, true},
                                           {"lan0 (10.78.0.1)", false, true},
                                           {"lan1 (10.79.0.1)", false, true},
                                       }));
}

// The inner block destroys the first window before the second is built, so the second has to learn
// of lan0 from the kept settings.
TEST_F(SearchOnOverTwoLinks, TheDevicesLinkChosenFindsAndConfiguresThemAndIsKeptForTheNextRun) {
    {
        CLocatorDlg window;
        window.show();
        ASSERT_TRUE(Completes(window));
        Choose(window, "lan0 (10.78.0.1)");
        const std::string found = SearchAgain(window);
        EXPECT_NE(found.find("10.78.1.1 ---> "), std::string::npos) << found;
        EXPECT_NE(found.find("10.78.1.2 ---> "), std::string::npos) << found;
        EXPECT_TRUE(found.ends_with(BOTH_FOUND)) << found;

        // Held outside the first handler because the second dialog comes only after that handler
        // has clicked OK; a local there would be gone when the handler returns.
        std::unique_ptr<test::NextModal> edit;
        test::NextModal choose([&](QWidget& modal) {
            auto& select = static_cast<CSelectDeviceDlg&>(modal);
            auto* list = select.ControlAs<SortedComboBox>(IDC_DEVICE_LIST);
            list->setCurrentIndex(list->findText("Line 1", Qt::MatchContains));
            // Set up before the click on OK below, so that it is already waiting when the next
            // dialog opens.
            edit = std::make_unique<test::NextModal>([](QWidget& dialog) {
                auto& config = static_cast<CConfigDlg&>(dialog);
                config.ControlAs<FieldEdit>(IDC_LOCATION)->setText("Line 1, east");
                config.ControlAs<FieldEdit>(IDC_USERNAME)->setText("admin");
                config.ControlAs<FieldEdit>(IDC_PASSWORD)->setText("line-1");
                config.ControlAs<QPushButton>(ID_OK)->click();
            });
            select.ControlAs<QPushButton>(ID_OK)->click();
        });
        window.ControlAs<QPushButton>(IDC_CONFIGURE)->click();
        ASSERT_TRUE(Completes(window));
        const std::string configured = window.Exchanges().Transcript();
        EXPECT_NE(configured.find("<< OK: Device succesfully configured>>"), std::string::npos)
            << configured;
    }
    // The next run searches on lan0 from its first search on.
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));
    const std::string found = window.Exchanges().Transcript();
    // The location typed into the first window comes back in a new search, so it reached the
    // device and not just the dialog.
    EXPECT_NE(found.find("Location: Line 1, east"), std::string::npos) << found;
    EXPECT_TRUE(found.ends_with(BOTH_FOUND)) << found;
    // Index 3 is lan0: the two fixed entries take 0 and 1, and v0 takes 2.
    EXPECT_EQ(SearchOnEntries(window)[3], (Entry{"lan0 (10.78.0.1)", true, true}));
}

TEST_F(SearchOnOverTwoLinks, AChoiceForTheRunHoldsForItAloneAndEntriesMayBeSeveral) {
    KeepSearchOn({});
    CLocatorDlg window;
    // Has to come before show(), which starts the first search.
    window.ForRun({InterfaceChoice{{"lan1", "v0"}, false}, std::nullopt});
    window.show();
    ASSERT_TRUE(Completes(window));
    // Nothing is behind v0, so both devices are found over lan1 alone.
    EXPECT_TRUE(window.Exchanges().Transcript().ends_with(BOTH_FOUND))
        << window.Exchanges().Transcript();
    const auto entries = SearchOnEntries(window);
    ASSERT_EQ(entries.size(), 5U);
    EXPECT_FALSE(entries[0].checked);
    EXPECT_TRUE(entries[2].checked);   // v0
    EXPECT_FALSE(entries[3].checked);  // lan0
    EXPECT_TRUE(entries[4].checked);   // lan1
    // The default choice kept at the start is still there: the run's choice was used and shown but
    // not written.
    EXPECT_EQ(KeptSearchOn(), InterfaceChoice{});
}

// The link goes down before the window is built, so already the first search falls back to the
// routing and leaves by v0. The entry for lan0 moves behind the usable ones, checked but disabled.
// The later wait polls up to 200 times, 0.05 s apart, about 10 s, before it fails the test.
TEST_F(SearchOnOverTwoLinks, AKeptInterfaceThatIsDownIsShownSoAndTheRoutingTakesTheSearch) {
    KeepSearchOn({{"lan0"}, false});
    ASSERT_EQ(std::system("ip link set lan0 down"), 0);
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));
    EXPECT_TRUE(window.Exchanges().Transcript().ends_with(NONE_FOUND));
    EXPECT_EQ(SearchOnEntries(window), (std::vector<Entry>{
                                           {"Where the routing sends it", false, true},
                                           {"All interfaces", false, true},
                                           {"v0 (10.77.0.1)", false, true},
                                           {"lan1 (10.79.0.1)", false, true},
                                           {"lan0 (down)", true, false},
                                       }));

    // The About box is reached as before.
    bool aboutOpened = false;
    test::NextModal about([&](QWidget& modal) {
        aboutOpened = modal.windowTitle() == "About Fernwick Locator";
        static_cast<QDialog&>(modal).accept();
    });
    // Qualified, because the fixture's own Choose, which takes a text, hides the one for a
    // QAction.
    test::Choose(window, *WindowMenu(window).actions().back());
    EXPECT_TRUE(aboutOpened);

    // Back, it carries the next search again: the choice was kept throughout.
    // Up, a link carries nothing until the kernel has seen its carrier and
    // given it its queue, which can take a moment under load: the search
    // waits for the link to say it is up.
    ASSERT_EQ(std::system("ip link set lan0 up && for i in $(seq 200); do "
                          "ip -br link show lan0 | grep -q ' UP ' && exit 0; sleep 0.05; "
                          "done; exit 1"),
              0);
    // Only the button is clicked and no entry is chosen, so finding both devices shows that lan0
    // was still the choice.
    EXPECT_TRUE(SearchAgain(window).ends_with(BOTH_FOUND)) << window.Exchanges().Transcript();
    EXPECT_EQ(KeptSearchOn(), (InterfaceChoice{{"lan0"}, false}));
}

}  // namespace
}  // namespace fernwick
