// The main window for tests/desktop/qt/accessibility.py, which drives it over
// AT-SPI as an assistive tool would. The window runs on a scripted endpoint
// with one device answering, so it opens no socket. A line on stdin stands
// for a key the user presses: "menu" for the menu key, wherever the focus is.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTest>

#include "PrivateSettings.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "support/RecordBuilders.h"
#include "support/ScriptedEndpoint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const fernwick::test::PrivateSettings settings;
    fernwick::test::ScriptedEndpoint socket;
    fernwick::CLocatorDlg window(socket);
    QSocketNotifier keys(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&keys, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        const ssize_t length = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (length <= 0) {
            QApplication::quit();  // the driver is gone
        } else if (QByteArray(line).trimmed() == "menu") {
            // No window manager makes the window active on this display.
            QApplication::setActiveWindow(&window);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Menu);
        }
    });
    QObject::connect(&window, &QDialog::finished, &application, &QApplication::quit);
    window.show();
    // After the search's send, which drops whatever was pending.
    socket.QueueBytes(fernwick::test::Device(9).bytes(), "10.77.1.1");
    return QApplication::exec();
}
