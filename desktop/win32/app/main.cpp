// fernwick-locator.exe: finds the Fernwick devices on the local network
// segment and sets their network parameters. Its command line chooses the
// interfaces to search on for one run (--interface, --all-interfaces).
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/searchon/LocatorOptions.h"
#include "desktop/win32/app/LocatorApp.h"
#include "desktop/win32/toolkit/ValidationMessage.h"
#include "desktop/win32/windows/LocatorDlg.h"
#include "net/WindowsText.h"
#include "net/WinsockSocketsLayer.h"

namespace {

// The arguments after the program's name, in UTF-8: the ANSI command line
// WinMain is given cannot carry every interface name.
std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words != nullptr && i < count; ++i) {
        arguments.push_back(fernwick::Utf8FromWide(words[i]));
    }
    LocalFree(words);
    return arguments;
}

}  // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    const auto options = fernwick::ParseLocatorOptions(Arguments());
    if (const auto* refusal = std::get_if<std::string>(&options)) {
        MessageBoxW(nullptr, fernwick::WideFromUtf8(*refusal).c_str(),
                    fernwick::ApplicationTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 2;
    }
    const auto& searchOn = std::get<fernwick::LocatorOptions>(options).searchOn;
    fernwick::WinsockSocketsLayer sockets;
    fernwick::CLocatorApp(sockets, [&searchOn] {
        auto window = std::make_unique<fernwick::CLocatorDlg>();
        if (searchOn) {
            window->SearchOnForRun(*searchOn);
        }
        return window;
    }).InitInstance();
    return 0;
}
