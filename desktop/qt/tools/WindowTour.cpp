// Opens each of the program's windows in turn as a user meets them and saves
// a screenshot of each: the main window after its opening search, the device
// selection and the configuration dialog of Configure, and the About box.
//   fernwick-window-tour OUT_DIR
// The search is real, so the tour runs only inside the private network
// namespace of tests/support/netns-sandbox.sh, with fernwick-devsim answering
// (screenshot-windows.sh sets that up), on an X display (xcb).
#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "desktop/qt/windows/AboutDlg.h"
#include "desktop/qt/windows/ConfigDlg.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "desktop/qt/windows/SelectDeviceDlg.h"
#include "desktop/templates/ProgramStrings.h"
#include "desktop/templates/ResourceIds.h"
#include "support/Sandbox.h"

namespace fernwick {
namespace {

constexpr int EXCHANGE_BOUND_MS = 15000;
constexpr int PAINT_SETTLE_MS = 500;

void RunEventsFor(int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

bool RunEventsUntil(const std::function<bool()>& done, int boundMilliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < boundMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// The window as the X server shows it (no window manager: no frame).
bool Shoot(QWidget& window, const QDir& directory, const char* name) {
    RunEventsFor(PAINT_SETTLE_MS);
    const QRect box = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, box.x(), box.y(), box.width(), box.height());
    const QString path = directory.filePath(QString::fromLatin1(name));
    const bool saved = shot.save(path, "PNG");
    std::fprintf(stderr, "window-tour: %s %s\n", saved ? "saved" : "could not save",
                 qPrintable(path));
    return saved;
}

// Shoots every modal window as it opens, from inside its modal loop, then
// ends it: the selection with OK, so that the configuration follows; the
// others as the user would leave them.
class ModalShooter {
  public:
    explicit ModalShooter(const QDir& directory) : m_directory(directory) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(50);
    }

    bool allSaved = true;

  private:
    void Poll() {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr || modal == m_last) {
            return;
        }
        m_last = modal;
        m_poll.stop();  // no second look from the nested loops below
        if (qobject_cast<CSelectDeviceDlg*>(modal) != nullptr) {
            allSaved = Shoot(*modal, m_directory, "select-device.png") && allSaved;
            m_poll.start();
            modal->accept();
        } else if (qobject_cast<CConfigDlg*>(modal) != nullptr) {
            allSaved = Shoot(*modal, m_directory, "configuration.png") && allSaved;
            m_poll.start();
            modal->reject();
        } else {
            allSaved = Shoot(*modal, m_directory, "about.png") && allSaved;
            m_poll.start();
            modal->accept();
        }
    }

    QDir m_directory;
    QTimer m_poll;
    QPointer<QDialog> m_last;
};

int Tour(const QDir& directory) {
    CLocatorDlg window;
    window.show();
    if (!RunEventsUntil([&] { return !window.Ticking(); }, EXCHANGE_BOUND_MS)) {
        std::fprintf(stderr, "window-tour: the search did not complete\n");
        return 1;
    }
    bool allSaved = Shoot(window, directory, "main-window.png");
    if (!window.ControlAs<QPushButton>(IDC_CONFIGURE)->isEnabled()) {
        std::fprintf(stderr, "window-tour: the search found no device to configure\n");
        return 1;
    }
    ModalShooter shooter(directory);
    window.ControlAs<QPushButton>(IDC_CONFIGURE)->click();
    window.OnSysCommand(IDM_ABOUTBOX);
    return allSaved && shooter.allSaved ? 0 : 1;
}

}  // namespace
}  // namespace fernwick

int main(int argc, char** argv) {
    if (const auto why = fernwick::test::WhyNotInside(fernwick::test::Sandbox::Routed)) {
        std::fprintf(stderr, "window-tour: %s\n", why->c_str());
        return 77;
    }
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.exists()) {
        std::fprintf(stderr, "window-tour: %s is no directory\n", argv[1]);
        return 2;
    }
    return fernwick::Tour(directory);
}
