#include "desktop/win32/windows/LocatorDlg.h"

#include <winsock2.h>

#include <commctrl.h>

#include <utility>

#include "desktop/menus/MenuSettings.h"
#include "desktop/startup/StartingChoices.h"
#include "desktop/templates/ProgramStrings.h"
#include "desktop/templates/Templates.h"
#include "desktop/win32/toolkit/ControlText.h"
#include "desktop/win32/toolkit/MinimisedIcon.h"
#include "desktop/win32/toolkit/ValidationMessage.h"
#include "desktop/win32/windows/AboutDlg.h"
#include "desktop/win32/windows/ConfigDlg.h"
#include "desktop/win32/windows/SelectDeviceDlg.h"
#include "desktop/win32/windows/Submenu.h"
#include "net/WindowsText.h"
#include "protocol/RecordLayout.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// A button disabled with the focus leaves the focus nowhere, and every key
// with it, until a mouse click: the focus goes to Exit first, by the dialog
// manager's own move, which makes Exit the default button again.
void EnableButton(HWND dialog, HWND button, bool enable) {
    if (!enable && GetFocus() == button) {
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)),
                     TRUE);
    }
    EnableWindow(button, enable);
}

}  // namespace

CLocatorDlg::CLocatorDlg() : CLocatorDlg(nullptr) {}

CLocatorDlg::CLocatorDlg(DatagramEndpoint& endpoint) : CLocatorDlg(&endpoint) {}

CLocatorDlg::CLocatorDlg(DatagramEndpoint* endpoint)
    : ModalDialog(templates::LOCATOR_DIALOG),
      m_endpoint(endpoint != nullptr ? *endpoint : m_socket),
      m_queue(m_endpoint, RECORD_SIZE),
      m_locator(*this, m_queue),
      m_hIcon(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_searchOn(SearchOnItems, KeepSearchOn),
      m_codePage(CodePageItems, KeepCodePage) {}

CLocatorDlg::~CLocatorDlg() = default;

BOOL CLocatorDlg::OnInitDialog() {
    m_ctlProgress = Control(IDC_PROGRESS);
    m_btnConfigure = Control(IDC_CONFIGURE);
    m_btnSearch = Control(IDC_SEARCH);
    m_ctlOutput.Attach(Control(IDC_OUTPUT));
    m_ctlOutput.ShowTranscript("");

    AddMenuEntries();
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    if (&m_endpoint == &m_socket) {
        const StartingChoices start = ChoicesAtStart(m_forRun, {KeptSearchOn(), KeptCodePage()});
        m_searchOn.Start(start.searchOn);
        m_codePage.Start(start.codePage);
        FollowChoices();
    } else {
        ReadWhenReadable();
    }
    SendMessageW(m_ctlProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageW(m_ctlProgress, PBM_SETPOS, 0, 0);
    m_locator.OnSearch();
    return TRUE;
}

void CLocatorDlg::AddMenuEntries() {
    const HMENU systemMenu = GetSystemMenu(m_hWnd, FALSE);
    const std::wstring about = WideFromUtf8(IDS_ABOUTBOX);
    if (systemMenu == nullptr || about.empty()) {
        return;
    }
    // Only a window on its own sockets has choices; built as they open
    // (WM_INITMENUPOPUP), so that they show the interfaces as they are then.
    if (&m_endpoint == &m_socket) {
        m_searchOnMenu = CreatePopupMenu();
        m_codePageMenu = CreatePopupMenu();
        AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(systemMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_searchOnMenu),
                    WideFromUtf8(IDS_SEARCH_ON).c_str());
        AppendMenuW(systemMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_codePageMenu),
                    WideFromUtf8(IDS_CODE_PAGE).c_str());
    }
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, about.c_str());
}

// A window on a given endpoint has no choices: it reads in the code page in
// use, as whoever gave the endpoint chose it.
void CLocatorDlg::FollowChoices() {
    if (&m_endpoint != &m_socket || m_locator.Running()) {
        return;
    }
    UseTextCodePage(CodePageOf(m_codePage.Chosen()));
    if (m_socket.Follow(m_searchOn.Chosen())) {
        ReadWhenReadable();
    }
}

// Read as soon as anything comes, so that a burst between two ticks cannot
// overrun the system's receive queue. Winsock posts the message again after
// a read that leaves a datagram pending. Should it refuse, the ticks still
// read what the system's queue kept. A closed socket posts nothing more.
void CLocatorDlg::ReadWhenReadable() {
    for (const SocketHandle handle : m_queue.Sockets()) {
        WSAAsyncSelect(static_cast<SOCKET>(handle), m_hWnd, WM_SOCKET_READABLE, FD_READ);
    }
}

void CLocatorDlg::OnOK() {
    // The timer is stopped while the window still exists, so it generates no new ticks during
    // closing.
    StopTick();
    ModalDialog::OnOK();
}

void CLocatorDlg::OnCancel() {
    StopTick();
    ModalDialog::OnCancel();
}

bool CLocatorDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_SYSCOMMAND:
            return OnSysCommand(static_cast<UINT>(wParam));
        case WM_PAINT:
            return OnPaint();
        case WM_QUERYDRAGICON:
            result = reinterpret_cast<INT_PTR>(m_hIcon);
            return true;
        case WM_TIMER:
            if (wParam != TICK_TIMER) {
                return false;
            }
            m_locator.OnTimer();
            return true;
        case WM_SOCKET_READABLE:
            m_queue.Drain();
            return true;
        case WM_INITMENUPOPUP:
            if (m_searchOnMenu != nullptr && reinterpret_cast<HMENU>(wParam) == m_searchOnMenu) {
                ShowMenuEntries(m_searchOnMenu, m_searchOn.Open(ListInterfaces().interfaces));
                return true;
            }
            if (m_codePageMenu != nullptr && reinterpret_cast<HMENU>(wParam) == m_codePageMenu) {
                ShowMenuEntries(m_codePageMenu, m_codePage.Open());
                return true;
            }
            return false;
        case WM_COMMAND:
            // An entry of the system menu's submenu may come as a menu command
            // (no control) instead of a system command: either is taken.
            if (lParam == 0 && Choose(LOWORD(wParam))) {
                return true;
            }
            if (HIWORD(wParam) != BN_CLICKED) {
                return false;
            }
            if (LOWORD(wParam) == IDC_SEARCH) {
                FollowChoices();
                m_locator.OnSearch();
                return true;
            }
            if (LOWORD(wParam) == IDC_CONFIGURE) {
                FollowChoices();
                m_locator.OnConfigure();
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool CLocatorDlg::OnSysCommand(UINT nID) {
    if ((nID & 0xFFF0U) == IDM_ABOUTBOX) {
        CAboutDlg about(m_hWnd);
        about.DoModal();
        return true;
    }
    return Choose(nID & 0xFFF0U);
}

bool CLocatorDlg::Choose(UINT command) {
    return m_searchOn.Choose(command) || m_codePage.Choose(command);
}

bool CLocatorDlg::OnPaint() {
    if (!IsIconic(m_hWnd)) {
        return false;
    }
    PaintMinimisedIcon(m_hWnd, m_hIcon);
    return true;
}

void CLocatorDlg::SetSearchCaption(std::string_view caption) {
    ShowText(m_btnSearch, caption);
}

void CLocatorDlg::EnableSearch(bool enable) {
    EnableButton(m_hWnd, m_btnSearch, enable);
}

void CLocatorDlg::EnableConfigure(bool enable) {
    EnableButton(m_hWnd, m_btnConfigure, enable);
}

void CLocatorDlg::ShowTranscript(const std::string& transcript) {
    m_ctlOutput.ShowTranscript(transcript);
}

void CLocatorDlg::SetProgress(int position) {
    SendMessageW(m_ctlProgress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void CLocatorDlg::StartTick() {
    // The null callback makes ticks arrive as WM_TIMER in OnMessage. Starting again with the same
    // identifier replaces the running timer instead of adding a second one.
    SetTimer(m_hWnd, TICK_TIMER, static_cast<UINT>(Locator::TICK_PERIOD.count()), nullptr);
}

void CLocatorDlg::StopTick() {
    KillTimer(m_hWnd, TICK_TIMER);
}

std::optional<std::size_t> CLocatorDlg::ChooseDevice(const std::vector<std::string>& labels) {
    CSelectDeviceDlg dialog(m_hWnd);
    dialog.m_labels = labels;
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    // This is an index into labels, not a position in the sorted list on the screen.
    return dialog.m_nSelected;
}

std::optional<DeviceEntry> CLocatorDlg::EditEntry(const DeviceEntry& entry) {
    CConfigDlg dialog(m_hWnd);
    dialog.m_entry = entry;
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    // Moved into the result, so that the Locator holds the one copy of the
    // password, and wipes it when the configuration ends. The dialog goes
    // once the result is made, and wipes what the move left in m_entry.
    return std::move(dialog.m_entry);
}

void CLocatorDlg::ShowRefusal(const std::string& text) {
    ShowMessage(m_hWnd, text);
}

}  // namespace fernwick
