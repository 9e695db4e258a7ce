// fernwick-locator.exe: finds the Fernwick devices on the local network
// segment and sets their network parameters. Its one option, --code-page N,
// chooses the code page of the devices' texts for the run, in place of the
// system's ANSI code page.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "desktop/startup/DesktopArguments.h"
#include "desktop/win32/app/LocatorApp.h"
#include "desktop/win32/toolkit/ValidationMessage.h"
#include "net/WindowsText.h"
#include "net/WinsockSocketsLayer.h"
#include "protocol/TextCodePage.h"

namespace {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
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
    const auto codePage = fernwick::CodePageOfArguments(Arguments());
    if (const auto* refusal = std::get_if<std::string>(&codePage)) {
        fernwick::ShowMessage(nullptr, *refusal);
        return 2;
    }
    fernwick::UseTextCodePage(std::get<fernwick::CodePage>(codePage));
    fernwick::WinsockSocketsLayer sockets;
    fernwick::CLocatorApp(sockets).InitInstance();
    return 0;
}
