// fernwick-locator: finds the Fernwick devices on the local network segment
// and sets their network parameters. Its one option, --code-page N, chooses
// the code page of the devices' texts for the run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

#include "desktop/qt/app/DisplayCheck.h"
#include "desktop/qt/app/LocatorApp.h"
#include "desktop/startup/DesktopArguments.h"
#include "protocol/TextCodePage.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto codePage = fernwick::CodePageOfArguments(arguments);
    if (const auto* refusal = std::get_if<std::string>(&codePage)) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 2;
    }
    fernwick::UseTextCodePage(std::get<fernwick::CodePage>(codePage));
    // Without a display Qt aborts as it starts: say why, and what to use instead.
    if (!fernwick::HasDisplay([](const char* name) { return std::getenv(name); })) {
        std::fprintf(stderr, "%s\n", fernwick::NO_DISPLAY_MESSAGE);
        return 1;
    }
    // Qt reads options of its own (-platform, -style, ...) from the command
    // line; the program takes none of them, so Qt is given only its name.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    // The desktop entry that names the program and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fernwick-locator"));
    fernwick::PosixSocketsLayer sockets;
    fernwick::CLocatorApp(sockets).InitInstance();
    return 0;
}
