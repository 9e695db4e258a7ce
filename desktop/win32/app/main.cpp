// fernwick-locator.exe: finds the Fernwick devices on the local network
// segment and sets their network parameters. Its command line chooses, for
// one run, the interfaces to search on (--interface, --all-interfaces) and
// the code page of the devices' texts (--code-page N), in place of the kept
// choice and the system's ANSI code page.
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/startup/LocatorOptions.h"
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
    const auto parsed = fernwick::ParseLocatorOptions(Arguments());
    if (const auto* refusal = std::get_if<std::string>(&parsed)) {
        // In UTF-8, as the arguments it may quote, not in the code page.
        fernwick::ShowMessage(nullptr, fernwick::WideFromUtf8(*refusal));
        return 2;
    }
    const auto& options = std::get<fernwick::LocatorOptions>(parsed);
    fernwick::WinsockSocketsLayer sockets;
    fernwick::CLocatorApp(sockets, [&options] {
        auto window = std::make_unique<fernwick::CLocatorDlg>();
        window->ForRun(options);
        return window;
    }).InitInstance();
    return 0;
}
