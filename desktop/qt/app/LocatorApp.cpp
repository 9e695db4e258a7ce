#include "desktop/qt/app/LocatorApp.h"

#include <QMessageBox>

#include "desktop/qt/toolkit/ValidationMessage.h"
#include "desktop/qt/windows/LocatorDlg.h"
#include "net/CoreDumps.h"
#include "res/ProgramTexts.h"

namespace fernwick {

// The default factory puts off building the dialog until InitInstance calls it.
CLocatorApp::CLocatorApp(SocketsLayer& sockets)
    : CLocatorApp(sockets, [] { return std::make_unique<CLocatorDlg>(); }) {}

CLocatorApp::CLocatorApp(SocketsLayer& sockets, MainWindowFactory makeMainWindow)
    : m_sockets(sockets), m_makeMainWindow(std::move(makeMainWindow)) {}

bool CLocatorApp::InitInstance() {
    // For the whole run, not only while the configuration dialog is open: the
    // toolkit's copies of a typed password (undo, freed text buffers) outlive
    // the dialog.
    KeepSecretsOutOfCoreDumps();
    if (!StartSockets(m_sockets)) {
        QMessageBox message(QMessageBox::Warning, ApplicationTitle(),
                            QString::fromLatin1(IDP_SOCKETS_INIT_FAILED), QMessageBox::Ok);
        message.exec();
        return false;
    }
    // Dialogs are drawn in the platform's own style, which needs no switch.
    const std::unique_ptr<CLocatorDlg> mainWindow = m_makeMainWindow();
    mainWindow->DoModal();
    return false;
}

}  // namespace fernwick
