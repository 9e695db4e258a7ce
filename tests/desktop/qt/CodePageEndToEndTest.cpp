// The window's "Code page" submenu over real sockets, inside netns-sandbox.sh
// with fernwick-devsim playing a device of a Russian plant, whose texts are
// in Windows-1251 (devices-cyrillic.json, 10.77.1.1).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QPushButton>
#include <QSettings>

#include "GuiTestSupport.h"
#include "WindowMenuSupport.h"
#include "WindowTestSupport.h"
#include "desktop/menus/MenuSettings.h"
#include "desktop/qt/toolkit/FieldEdit.h"
#include "desktop/qt/toolkit/TranscriptEdit.h"
#include "desktop/qt/windows/ConfigDlg.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "desktop/templates/ResourceIds.h"
#include "protocol/TextCodePage.h"
#include "support/DevsimProcess.h"
#include "support/Sandbox.h"
#include "support/TempDirectory.h"

namespace fernwick {
namespace {

using test::CheckedEntries;
using test::Completes;

const QString CODE_PAGE = QStringLiteral("Code page");
const QString CYRILLIC = QStringLiteral("Windows-1251 (Cyrillic)");
const QString CENTRAL_EUROPEAN = QStringLiteral("Windows-1250 (Central European)");
const QString SYSTEMS = QStringLiteral("As the system uses (Windows-1252)");

class CodePageOverSockets : public testing::Test {
  protected:
    void SetUp() override {
        test::RequireSandbox(test::Sandbox::Routed);
        // The user's settings of this test alone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(directory.path().string()));
        // As a program starts: in the system's code page.
        UseTextCodePage(HostCodePage());
        simulator = std::make_unique<test::DevsimProcess>(
            directory.path(),
            std::vector<std::string>{"--config", FERNWICK_CYRILLIC_DEVICES, "--code-page", "1251",
                                     "--capture", directory.path().string() + "/capture.hex"});
        ASSERT_TRUE(simulator->WaitReady());
    }

    // The transcript as the window shows it.
    static QString Shown(CLocatorDlg& window) {
        return window.ControlAs<TranscriptEdit>(IDC_OUTPUT)->toPlainText();
    }

    // The configure requests the device heard, in hexadecimal.
    std::vector<std::string> ConfigureRequests() const {
        std::istringstream lines(simulator->ReadFile("capture.hex"));
        std::vector<std::string> requests;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("02")) {
                requests.push_back(line);
            }
        }
        return requests;
    }

    const test::TempDirectory directory{"fernwick-code-page"};
    std::unique_ptr<test::DevsimProcess> simulator;
};

TEST_F(CodePageOverSockets, AChoiceTakesTheNextExchangeOnAndIsKeptForTheNextRun) {
    {
        CLocatorDlg window;
        window.show();
        ASSERT_TRUE(window.Exchanges().Running());
        EXPECT_EQ(CheckedEntries(window, CODE_PAGE), std::vector<QString>{SYSTEMS});
        // Chosen while the first search runs: that search reads on as it began.
        test::ChooseEntry(window, CODE_PAGE, CYRILLIC);
        EXPECT_EQ(CheckedEntries(window, CODE_PAGE), std::vector<QString>{CYRILLIC});
        ASSERT_TRUE(Completes(window));
        EXPECT_TRUE(Shown(window).contains(QStringLiteral("Location: Öåõ 1\n")))
            << Shown(window).toStdString();

        window.ControlAs<QPushButton>(IDC_SEARCH)->click();
        ASSERT_TRUE(Completes(window));
        EXPECT_TRUE(Shown(window).contains(
            QStringLiteral("10.77.1.1 ---> Шлюз Fernwick 198\n    Location: Цех 1\n")))
            << Shown(window).toStdString();

        // Typed in Cyrillic; the device takes it only with the digest over its
        // password's 1251 bytes.
        test::NextModal edit([](QWidget& dialog) {
            auto& config = static_cast<CConfigDlg&>(dialog);
            config.ControlAs<FieldEdit>(IDC_LOCATION)->setText(QStringLiteral("Цех 2, участок 3"));
            config.ControlAs<FieldEdit>(IDC_USERNAME)->setText(QStringLiteral("наладчик"));
            config.ControlAs<FieldEdit>(IDC_PASSWORD)->setText(QStringLiteral("пароль-цех"));
            config.ControlAs<QPushButton>(ID_OK)->click();
        });
        window.ControlAs<QPushButton>(IDC_CONFIGURE)->click();
        ASSERT_TRUE(Completes(window));
        EXPECT_TRUE(
            Shown(window).contains(QStringLiteral("<< OK: Device succesfully configured>>")))
            << Shown(window).toStdString();
    }
    EXPECT_EQ(KeptCodePage(), CodePage::Find(1251));

    // The next run, in a process that starts in the system's code page.
    UseTextCodePage(HostCodePage());
    {
        CLocatorDlg window;
        window.show();
        EXPECT_EQ(CheckedEntries(window, CODE_PAGE), std::vector<QString>{CYRILLIC});
        ASSERT_TRUE(Completes(window));
        EXPECT_TRUE(Shown(window).contains(QStringLiteral("Location: Цех 2, участок 3\n")))
            << Shown(window).toStdString();
    }

    // The location went out in 1251 bytes and a NUL, at byte 74.
    simulator->Stop();
    const auto requests = ConfigureRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].substr(148, 34), "d6e5f520322c20f3f7e0f1f2eeea203300");
}

TEST_F(CodePageOverSockets, ACodePageForTheRunIsShownCheckedAndNeverKept) {
    KeepCodePage(CodePage::Find(1251));
    {
        CLocatorDlg window;
        window.ForRun({std::nullopt, CodePage::Find(1250)});
        window.show();
        EXPECT_EQ(CheckedEntries(window, CODE_PAGE), std::vector<QString>{CENTRAL_EUROPEAN});
        ASSERT_TRUE(Completes(window));
        // The bytes D6 E5 F5 in Windows-1250.
        EXPECT_TRUE(Shown(window).contains(QStringLiteral("Location: Öĺő 1\n")))
            << Shown(window).toStdString();
    }
    EXPECT_EQ(KeptCodePage(), CodePage::Find(1251));

    // The system's entry keeps no choice, and the system's code page is followed.
    UseTextCodePage(HostCodePage());
    CLocatorDlg window;
    window.show();
    ASSERT_TRUE(Completes(window));
    test::ChooseEntry(window, CODE_PAGE, SYSTEMS);
    EXPECT_EQ(KeptCodePage(), std::nullopt);
    EXPECT_EQ(QSettings(QStringLiteral("Fernwick"), QStringLiteral("fernwick-locator"))
                  .value(QStringLiteral("CodePage/Number"))
                  .toString(),
              QString());
}

}  // namespace
}  // namespace fernwick
