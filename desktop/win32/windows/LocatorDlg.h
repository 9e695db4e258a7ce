#pragma once

#include <string>

#include "desktop/codepage/CodePageMenu.h"
#include "desktop/searchon/SearchOnMenu.h"
#include "desktop/startup/LocatorOptions.h"
#include "desktop/win32/toolkit/ModalDialog.h"
#include "desktop/win32/toolkit/TranscriptEdit.h"
#include "locator/Locator.h"
#include "locator/LocatorWindow.h"
#include "net/InterfaceEndpoint.h"
#include "net/ReceiveQueue.h"

namespace fernwick {

// The main window: the transcript, the progress bar, Search/Stop, Configure
// and Exit, around the exchanges of the Locator it owns, with the About entry
// in its system menu. Opening it creates the endpoint and starts a search at
// once; whenever one of its sockets is readable, the window drains it into
// its queue, which the ticks read. Exit, Enter, Escape and the close box end the run; an exchange
// still running is dropped without a word.
class CLocatorDlg : public ModalDialog, private LocatorWindow {
  public:
    // Timer 1: the exchanges' tick.
    static constexpr UINT_PTR TICK_TIMER = 1;
    // What Winsock posts when a socket has become readable (WSAAsyncSelect).
    static constexpr UINT WM_SOCKET_READABLE = WM_APP + 1;

    // On the window's own endpoint m_socket, which opening creates, on the
    // interfaces and in the code page chosen in the "Search on" and "Code
    // page" submenus of the system menu and kept in the user's registry key.
    CLocatorDlg();
    // On `endpoint`, which must outlive the window; opening creates nothing.
    explicit CLocatorDlg(DatagramEndpoint& endpoint);
    ~CLocatorDlg() override;

    // The choices of the command line, the interfaces to search on and the
    // code page, for this run in place of the kept ones; before opening.
    void ForRun(const LocatorOptions& options) { m_forRun = options; }

    const Locator& Exchanges() const { return m_locator; }
    HICON Icon() const { return m_hIcon; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    explicit CLocatorDlg(DatagramEndpoint* endpoint);

    // IDM_ABOUTBOX, in any of its 16 forms, shows the About box; an entry of
    // "Search on" or "Code page" chooses, and keeps, the interfaces or the
    // code page of the next exchange; every other system command is the
    // window system's.
    bool OnSysCommand(UINT nID);
    // The entry of a submenu with `command`, when it is one: chosen and kept.
    bool Choose(UINT command);
    // The system menu and its "Search on" and "Code page" submenus, above
    // About.
    void AddMenuEntries();
    // Between exchanges, the choices of the menu take effect: the code page
    // of the next exchange, and m_socket opened anew when the choice now
    // takes other interfaces than it holds, its new sockets read as they are
    // readable.
    void FollowChoices();
    void ReadWhenReadable();
    // Only the minimised window is painted here: its icon, centred.
    bool OnPaint();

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
    HWND m_ctlProgress = nullptr;
    HWND m_btnConfigure = nullptr;
    HWND m_btnSearch = nullptr;
    TranscriptEdit m_ctlOutput;
    HICON m_hIcon;
    HMENU m_searchOnMenu = nullptr;  // owned by the system menu
    HMENU m_codePageMenu = nullptr;  // owned by the system menu
    LocatorOptions m_forRun;
    SearchOnChoice m_searchOn;  // of m_socket's next exchange
    CodePageChoice m_codePage;  // of m_socket's next exchange
};

}  // namespace fernwick
