#pragma once

#include <functional>
#include <memory>

#include "net/SocketsStartup.h"

namespace fernwick {

class CLocatorDlg;

// The program's frame: starts the sockets layer, then runs the main window
// modally until it closes. A QApplication must exist.
class CLocatorApp {
  public:
    using MainWindowFactory = std::function<std::unique_ptr<CLocatorDlg>()>;

    // The main window on its own endpoint.
    explicit CLocatorApp(SocketsLayer& sockets);
    CLocatorApp(SocketsLayer& sockets, MainWindowFactory makeMainWindow);

    // Keeps the password out of core files and crash reports for the rest of
    // the run (KeepSecretsOutOfCoreDumps), then starts the sockets layer
    // asking for version 1.1. A layer that does not start, or grants another
    // version, gets the warning IDP_SOCKETS_INIT_FAILED under the
    // application's title, and no window opens. Otherwise the main window
    // runs until it closes, however it is closed. Always false: the program
    // ends when it returns.
    bool InitInstance();

  private:
    SocketsLayer& m_sockets;
    MainWindowFactory m_makeMainWindow;
};

}  // namespace fernwick
