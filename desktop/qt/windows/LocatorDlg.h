#pragma once

#include <QIcon>
#include <QTimer>

#include "desktop/codepage/CodePageMenu.h"
#include "desktop/qt/windows/ModalDialog.h"
#include "desktop/searchon/SearchOnMenu.h"
#include "desktop/startup/LocatorOptions.h"
#include "locator/Locator.h"
#include "locator/LocatorWindow.h"
#include "net/InterfaceEndpoint.h"
#include "net/ReceiveQueue.h"

class QMenu;
class QPushButton;
class QSocketNotifier;

namespace fernwick {

class ProgressBar;
class TranscriptEdit;

// The main window: the transcript, the progress bar, Search/Stop, Configure
// and Exit, around the exchanges of the Locator it owns. Opening it creates
// the endpoint and starts a search at once; whenever one of its sockets is
// readable, the window drains it into its queue, which the ticks read. Exit, Enter, Escape and the
// close box end the run; an exchange still running is dropped without a word.
class CLocatorDlg : public ModalDialog, private LocatorWindow {
    Q_OBJECT

  public:
    // On the window's own endpoint m_socket, which opening creates, on the
    // interfaces and in the code page chosen in the window's "Search on" and
    // "Code page" submenus and kept in the user's settings.
    CLocatorDlg();
    // On `endpoint`, which must outlive the window; opening creates nothing.
    explicit CLocatorDlg(DatagramEndpoint& endpoint);
    ~CLocatorDlg() override;

    CLocatorDlg(const CLocatorDlg&) = delete;
    CLocatorDlg& operator=(const CLocatorDlg&) = delete;

    // The choices of the command line, the interfaces to search on and the
    // code page, for this run in place of the kept ones; before opening.
    void ForRun(const LocatorOptions& options) { m_forRun = options; }

    // The commands of the window's menu: IDM_ABOUTBOX, in any of its 16
    // forms, shows the About box; an entry of "Search on" or "Code page"
    // chooses, and keeps, the interfaces or the code page of the next
    // exchange. Other system commands belong to
    // the window manager and reach no handler here.
    void OnSysCommand(unsigned nID);
    // A tick of timer 1.
    void OnTimer();

    const Locator& Exchanges() const { return m_locator; }
    bool Ticking() const { return m_tick.isActive(); }

    // The end of the run, however it came: timer 1 dies with the window.
    void done(int result) override;

  protected:
    void OnInitDialog() override;
    // Window managers offer no way into a window's system menu, so its About
    // entry opens from a right click on the window instead, and from the menu
    // key or Shift+F10 wherever the focus is.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    explicit CLocatorDlg(DatagramEndpoint* endpoint);

    void ShowMenu(const QPoint& where);
    // Between exchanges, the choices of the menu take effect: the code page
    // of the next exchange, and m_socket opened anew when the choice now
    // takes other interfaces than it holds, its new sockets read as they are
    // readable.
    void FollowChoices();
    void ReadWhenReadable();

    void SetSearchCaption(std::string_view caption) override;
    void EnableSearch(bool enable) override;
    void EnableConfigure(bool enable) override;
    void ShowTranscript(const std::string& transcript) override;
    void SetProgress(int position) override;
    void StartTick() override;
    void StopTick() override;
    std::optional<std::size_t> ChooseDevice(const std::vector<std::string>& labels) override;
    std::optional<DeviceEntry> EditEntry(const DeviceEntry& entry) override;
    void ShowRefusal(const std::string& text) override;

    InterfaceEndpoint m_socket;
    DatagramEndpoint& m_endpoint;  // m_socket, or the one given
    ReceiveQueue m_queue;          // in front of m_endpoint, for m_locator
    Locator m_locator;
    ProgressBar* m_ctlProgress;
    QPushButton* m_btnConfigure;
    QPushButton* m_btnSearch;
    TranscriptEdit* m_ctlOutput;
    QIcon m_hIcon;  // IDR_MAINFRAME, from the initialisation on
    QTimer m_tick;  // timer 1
    QMenu* m_systemMenu;
    std::vector<QSocketNotifier*> m_readable;
    LocatorOptions m_forRun;
    SearchOnChoice m_searchOn;  // of m_socket's next exchange
    CodePageChoice m_codePage;  // of m_socket's next exchange
};

}  // namespace fernwick
