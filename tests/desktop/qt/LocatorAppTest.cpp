/*
 * Checks how the application object starts up. It asks the sockets layer for a version and, if the
 * grant fits, makes the main window through a factory and runs it modally; otherwise it shows a
 * warning. A scripted layer supplies the grant, and a NextModal helper set up before InitInstance
 * inspects and closes whichever window appears.
 */
#include "desktop/qt/app/LocatorApp.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "desktop/qt/toolkit/ValidationMessage.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

// A sockets layer that grants what the test says.
class ScriptedSocketsLayer : public SocketsLayer {
  public:
    explicit ScriptedSocketsLayer(std::optional<SocketsVersion> granted) : m_granted(granted) {}

    std::optional<SocketsVersion> Start(SocketsVersion requested) override {
        asked = requested;
        return m_granted;
    }
    void Release() override {}

    // Stays empty until Start is called, so comparing it with the expected version also proves
    // that the layer was asked.
    std::optional<SocketsVersion> asked;

  private:
    std::optional<SocketsVersion> m_granted;
};

struct StartCase {
    std::optional<SocketsVersion> granted;
    bool windowOpens;
};

TEST(LocatorApp, RunsTheMainWindowOnlyWhenTheSocketsLayerGrantsVersionOneOne) {
    // The grant has to match: the newer 2.2 is turned down just like the older 1.0.
    const StartCase cases[] = {
        {std::nullopt, false},
        {SocketsVersion{1, 0}, false},
        {SocketsVersion{2, 2}, false},
        {SocketsVersion{1, 1}, true},
    };
    for (const StartCase& c : cases) {
        const std::string what =
            c.granted ? std::to_string(c.granted->major) + "." + std::to_string(c.granted->minor)
                      : "none";
        ScriptedSocketsLayer sockets(c.granted);
        test::ScriptedEndpoint endpoint;
        int windowsMade = 0;
        // Counting in the factory shows that a refused start does not even construct a window,
        // which looking for a visible one would miss.
        CLocatorApp app(sockets, [&] {
            ++windowsMade;
            return std::make_unique<CLocatorDlg>(endpoint);
        });

        bool mainWindowRan = false;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        test::NextModal answer([&](QWidget& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = box->buttons().size();
                box->button(QMessageBox::Ok)->click();
            } else {
                mainWindowRan = qobject_cast<CLocatorDlg*>(&modal) != nullptr;
                // Escape ends the main window's modal loop; without it InitInstance would not
                // return by itself.
                QTest::keyClick(&modal, Qt::Key_Escape);
            }
        });
        // False is expected after a normal run too, since the window has already opened and closed
        // inside this call.
        EXPECT_FALSE(app.InitInstance()) << what;

        EXPECT_EQ(sockets.asked, SOCKETS_VERSION) << what;
        EXPECT_EQ(mainWindowRan, c.windowOpens) << what;
        EXPECT_EQ(windowsMade, c.windowOpens ? 1 : 0) << what;
        if (!c.windowOpens) {
            EXPECT_EQ(text, "Windows sockets initialization failed.") << what;
            EXPECT_EQ(title, ApplicationTitle()) << what;
            EXPECT_EQ(title, "fernwick_windows_tests") << what;
            EXPECT_EQ(icon, QMessageBox::Warning) << what;
            EXPECT_EQ(buttons, 1) << what;
        }
    }
}

}  // namespace
}  // namespace fernwick
