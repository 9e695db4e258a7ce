// fernwick-locator.exe: finds the Fernwick devices on the local network
// segment and sets their network parameters. It takes no command line.
#include <windows.h>

#include "desktop/win32/app/LocatorApp.h"
#include "net/WinsockSocketsLayer.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    fernwick::WinsockSocketsLayer sockets;
    fernwick::CLocatorApp(sockets).InitInstance();
    return 0;
}
