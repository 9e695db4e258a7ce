// The main window on its own UDP endpoint against fernwick-devsim. Both
// broadcast, so this runs only inside the private network namespace of
// netns-sandbox.sh, with the example devices at 10.77.1.1 to 10.77.1.3.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QPushButton>

#include "GuiTestSupport.h"
#include "desktop/templates/ResourceIds.h"
#include "desktop/toolkit/FieldEdit.h"
#include "desktop/toolkit/SortedComboBox.h"
#include "desktop/windows/ConfigDlg.h"
#include "desktop/windows/LocatorDlg.h"
#include "desktop/windows/SelectDeviceDlg.h"
#include "support/Sandbox.h"

extern char** environ;

namespace fernwick {
namespace {

namespace fs = std::filesystem;

// Bounds that only keep a broken run from hanging: an exchange takes 5 s.
constexpr int START_BOUND_MS = 10000;
constexpr int EXCHANGE_BOUND_MS = 20000;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// fernwick-devsim with the example devices, as a child process; ready once its
// ready file says so, stopped with SIGTERM, which writes its state file.
class Simulator {
  public:
    explicit Simulator(const fs::path& directory)
        : m_ready(directory / "ready"), m_state(directory / "state.json") {
        std::vector<std::string> arguments = {
            FERNWICK_DEVSIM,  "--config",     FERNWICK_SIM_EXAMPLE, "--ready-file",
            m_ready.string(), "--state-file", m_state.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, FERNWICK_DEVSIM, nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
    }
    ~Simulator() { Stop(); }
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    bool WaitReady() const {
        return m_pid > 0 &&
               QTest::qWaitFor(
                   [this] { return ReadFile(m_ready).find("bound to") != std::string::npos; },
                   START_BOUND_MS);
    }

    // The devices' parameters as they stand at the end.
    std::string StopAndReadState() {
        Stop();
        return ReadFile(m_state);
    }

  private:
    void Stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    fs::path m_ready;
    fs::path m_state;
    pid_t m_pid = -1;
};

bool Completes(const CLocatorDlg& window) {
    return QTest::qWaitFor([&] { return !window.Ticking(); }, EXCHANGE_BOUND_MS);
}

// A skip or failure in SetUp keeps the test body, and so every socket, from running.
class LocatorDlgOverSockets : public testing::Test {
  protected:
    void SetUp() override { test::RequireSandbox(test::Sandbox::Routed); }
};

TEST_F(LocatorDlgOverSockets, FindsTheExampleDevicesAndConfiguresOneThroughANegotiation) {
    const fs::path directory =
        fs::temp_directory_path() / ("fernwick-window-e2e-" + std::to_string(getpid()));
    fs::create_directories(directory);
    Simulator simulator(directory);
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
            config.ControlAs<QPushButton>(IDOK)->click();
        });
        select.ControlAs<QPushButton>(IDOK)->click();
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
    EXPECT_NE(simulator.StopAndReadState().find("Hall C"), std::string::npos);
    fs::remove_all(directory);
}

}  // namespace
}  // namespace fernwick
