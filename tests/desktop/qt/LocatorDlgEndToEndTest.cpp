// The main window on its own UDP endpoint against fernwick-devsim. Both
// broadcast, so this runs only inside the private network namespace of
// netns-sandbox.sh, with the example devices at 10.77.1.1 to 10.77.1.3.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QPushButton>

#include "GuiTestSupport.h"
#include "WindowTestSupport.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/SortedComboBox.h"
#include "desktop/qt/windows/ConfigDlg.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "desktop/qt/windows/SelectDeviceDlg.h"
#include "desktop/templates/ResourceIds.h"
#include "support/DevsimProcess.h"
#include "support/Sandbox.h"
#include "support/TempDirectory.h"

namespace fernwick {
namespace {

using test::Completes;

// Outside the sandbox SetUp ends the program before any socket opens.
class LocatorDlgOverSockets : public testing::Test {
  protected:
    void SetUp() override { test::RequireSandbox(test::Sandbox::Routed); }
};

TEST_F(LocatorDlgOverSockets, FindsTheExampleDevicesAndConfiguresOneThroughANegotiation) {
    const test::TempDirectory directory("fernwick-window-e2e");
    test::DevsimProcess simulator(directory.path(), {"--config", FERNWICK_SIM_EXAMPLE});
    ASSERT_TRUE(simulator.WaitReady());

    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));
    const std::string& found = window.Exchanges().Transcript();
    for (const std::string block : {
             "10.77.1.1 ---> Fernwick 198 Modbus gateway\r\n    Location: Hall A\r\n"
             "    MAC: 00:1A:2B:00:01:01\r\n\r\n",
             "10.77.1.2 ---> Fernwick 198 Modbus gateway\r\n    Location: Halle B, S\xFC"
             "d\r\n    MAC: 00:1A:2B:00:01:02\r\n\r\n",
             "10.77.1.3 ---> Fernwick 100 serial server\r\n    Location: Store room\r\n"
             "    MAC: 00:1A:2B:00:00:07\r\n    WARNING: Incompatible device!\r\n\r\n",
         }) {
        EXPECT_NE(found.find(block), std::string::npos) << block << "\nin\n" << found;
    }
    EXPECT_TRUE(found.ends_with("Search completed, 3 devices found.\r\n")) << found;

    // The second device asks for one more round with a fresh nonce, then takes it.
    std::unique_ptr<test::NextModal> edit;
    test::NextModal choose([&](QWidget& modal) {
        auto& select = static_cast<CSelectDeviceDlg&>(modal);
        select.ControlAs<SortedComboBox>(IDC_DEVICE_LIST)->setCurrentIndex(1);
        edit = std::make_unique<test::NextModal>([](QWidget& dialog) {
            auto& config = static_cast<CConfigDlg&>(dialog);
            config.ControlAs<FieldEdit>(IDC_LOCATION)->setText("Hall C");
            config.ControlAs<FieldEdit>(IDC_USERNAME)->setText("service");
            config.ControlAs<FieldEdit>(IDC_PASSWORD)->setText("hall-b");
            config.ControlAs<QPushButton>(ID_OK)->click();
        });
        select.ControlAs<QPushButton>(ID_OK)->click();
    });
    window.ControlAs<QPushButton>(IDC_CONFIGURE)->click();
    ASSERT_TRUE(Completes(window));

    const std::string& configured = window.Exchanges().Transcript();
    const std::string reply =
        "10.77.1.2 ---> Fernwick 198 Modbus gateway\r\n    Location: Hall C\r\n"
        "    MAC: 00:1A:2B:00:01:02\r\n";
    EXPECT_EQ(configured, "Sending new configuration to remote device, please wait.\r\n\r\n" +
                              reply + "    << OK: Negotiation in progress >>\r\n\r\n" + reply +
                              "    << OK: Device succesfully configured>>\r\n\r\nDone.\r\n");
    simulator.Stop();  // writes the devices' parameters as they stand at the end
    EXPECT_NE(simulator.ReadFile("state.json").find("Hall C"), std::string::npos);
}

}  // namespace
}  // namespace fernwick
