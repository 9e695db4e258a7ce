// fernwick-locator: finds the Fernwick devices on the local network segment
// and sets their network parameters. It takes no command line of its own.
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "desktop/qt/app/DisplayCheck.h"
#include "desktop/qt/app/LocatorApp.h"

int main(int, char** argv) {
    // Without a display Qt aborts as it starts: say why, and what to use instead.
    if (!fernwick::HasDisplay([](const char* name) { return std::getenv(name); })) {
        std::fprintf(stderr, "%s\n", fernwick::NO_DISPLAY_MESSAGE);
        return 1;
    }
    // Qt reads options of its own (-platform, -style, ...) from the command
    // line; the program takes none, so Qt is given only the program's name.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    // The desktop entry that names the program and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fernwick-locator"));
    fernwick::PosixSocketsLayer sockets;
    fernwick::CLocatorApp(sockets).InitInstance();
    return 0;
}
