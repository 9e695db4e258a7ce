// fernwick-locator: finds the Fernwick devices on the local network segment
// and sets their network parameters. Its command line chooses, for one run,
// the interfaces to search on (--interface, --all-interfaces) and the code
// page of the devices' texts (--code-page N).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

#include "desktop/qt/app/DisplayCheck.h"
#include "desktop/qt/app/LocatorApp.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "desktop/startup/LocatorOptions.h"

int main(int argc, char** argv) {
    const auto parsed =
        fernwick::ParseLocatorOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* refusal = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 2;
    }
    const auto& options = std::get<fernwick::LocatorOptions>(parsed);
    // Without a display Qt aborts as it starts: say why, and what to use instead.
    if (!fernwick::HasDisplay([](const char* name) { return std::getenv(name); })) {
        std::fprintf(stderr, "%s\n", fernwick::NO_DISPLAY_MESSAGE);
        return 1;
    }
    // Qt reads options of its own (-platform, -style, ...) from the command
    // line; the program's are not Qt's, so Qt is given only the program's name.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    // The desktop entry that names the program and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fernwick-locator"));
    fernwick::PosixSocketsLayer sockets;
    fernwick::CLocatorApp(sockets, [&options] {
        auto window = std::make_unique<fernwick::CLocatorDlg>();
        window->ForRun(options);
        return window;
    }).InitInstance();
    return 0;
}
