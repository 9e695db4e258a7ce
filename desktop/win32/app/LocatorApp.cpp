#include "desktop/win32/app/LocatorApp.h"

#include "desktop/win32/toolkit/ValidationMessage.h"
#include "desktop/win32/windows/LocatorDlg.h"
#include "net/CoreDumps.h"
#include "res/ProgramTexts.h"

namespace fernwick {

CLocatorApp::CLocatorApp(SocketsLayer& sockets)
    : CLocatorApp(sockets, [] { return std::make_unique<CLocatorDlg>(); }) {}

CLocatorApp::CLocatorApp(SocketsLayer& sockets, MainWindowFactory makeMainWindow)
    : m_sockets(sockets), m_makeMainWindow(std::move(makeMainWindow)) {}

bool CLocatorApp::InitInstance() {
    // For the whole run, not only while the configuration dialog is open: the
    // controls' copies of a typed password (undo, freed text buffers) outlive
    // the dialog.
    KeepSecretsOutOfCoreDumps();
    if (!StartSockets(m_sockets)) {
        ShowMessage(nullptr, IDP_SOCKETS_INIT_FAILED);
        return false;
    }
    // Windows draws dialog controls in its three-dimensional style by
    // default: no switch to turn on. The result of the run does not matter,
    // nor whether the window could be made.
    const std::unique_ptr<CLocatorDlg> mainWindow = m_makeMainWindow();
    mainWindow->DoModal();
    return false;
}

}  // namespace fernwick
