#include "desktop/qt/windows/LocatorDlg.h"

#include <utility>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSocketNotifier>

#include "desktop/menus/MenuSettings.h"
#include "desktop/qt/toolkit/CodePageText.h"
#include "desktop/qt/toolkit/ProgressBar.h"
#include "desktop/qt/toolkit/TranscriptEdit.h"
#include "desktop/qt/toolkit/ValidationMessage.h"
#include "desktop/qt/windows/AboutDlg.h"
#include "desktop/qt/windows/ConfigDlg.h"
#include "desktop/qt/windows/ProgramIcon.h"
#include "desktop/qt/windows/SelectDeviceDlg.h"
#include "desktop/qt/windows/Submenu.h"
#include "desktop/startup/StartingChoices.h"
#include "desktop/templates/ProgramStrings.h"
#include "desktop/templates/Templates.h"
#include "protocol/RecordLayout.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

// A button disabled with the focus would hand it on to whatever follows it in
// the tab order; it goes to Exit instead, which takes the default back with
// the focus, as a dialog's push buttons do. The window's last focus counts
// also while another window is active: it is where the focus returns.
void EnableButton(const TemplateDialog& window, QPushButton& button, bool enable) {
    if (!enable && window.focusWidget() == &button) {
        window.ControlAs<QPushButton>(ID_OK)->setFocus(Qt::OtherFocusReason);
    }
    button.setEnabled(enable);
}

}  // namespace

CLocatorDlg::CLocatorDlg() : CLocatorDlg(nullptr) {}

CLocatorDlg::CLocatorDlg(DatagramEndpoint& endpoint) : CLocatorDlg(&endpoint) {}

CLocatorDlg::CLocatorDlg(DatagramEndpoint* endpoint)
    : ModalDialog(templates::LOCATOR_DIALOG),
      m_endpoint(endpoint != nullptr ? *endpoint : m_socket),
      m_queue(m_endpoint, RECORD_SIZE),
      m_locator(*this, m_queue),
      m_ctlProgress(ControlAs<ProgressBar>(IDC_PROGRESS)),
      m_btnConfigure(ControlAs<QPushButton>(IDC_CONFIGURE)),
      m_btnSearch(ControlAs<QPushButton>(IDC_SEARCH)),
      m_ctlOutput(ControlAs<TranscriptEdit>(IDC_OUTPUT)),
      m_systemMenu(new QMenu(this)),
      m_searchOn(SearchOnItems, KeepSearchOn),
      m_codePage(CodePageItems, KeepCodePage) {
    // Ticks on the 100 ms grid from the start of the exchange, so that its
    // 50 ticks take five seconds; the default timer may fire 5 % early or late.
    m_tick.setTimerType(Qt::PreciseTimer);
    m_tick.setInterval(Locator::TICK_PERIOD);
    connect(&m_tick, &QTimer::timeout, this, &CLocatorDlg::OnTimer);
    connect(m_btnSearch, &QPushButton::clicked, this, [this] {
        FollowChoices();
        m_locator.OnSearch();
    });
    connect(m_btnConfigure, &QPushButton::clicked, this, [this] {
        FollowChoices();
        m_locator.OnConfigure();
    });
    // Queued: choosing an entry returns at once, also to an assistive tool
    // that chose it, and the About box runs its modal loop after that.
    connect(
        m_systemMenu, &QMenu::triggered, this,
        [this](const QAction* item) { OnSysCommand(item->data().toUInt()); }, Qt::QueuedConnection);
    // The menu keys open the window's menu wherever the focus is.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
            const QWidget* focus = focusWidget() != nullptr ? focusWidget() : this;
            ShowMenu(focus->mapToGlobal(focus->rect().center()));
        });
    }
}

CLocatorDlg::~CLocatorDlg() = default;

void CLocatorDlg::OnInitDialog() {
    if (&m_endpoint == &m_socket) {
        // Built as they open, so that they show the interfaces as they are then.
        QMenu* searchOn = m_systemMenu->addMenu(QString::fromUtf8(IDS_SEARCH_ON));
        connect(searchOn, &QMenu::aboutToShow, this, [this, searchOn] {
            ShowMenuEntries(*searchOn, m_searchOn.Open(ListInterfaces().interfaces));
        });
        QMenu* codePage = m_systemMenu->addMenu(QString::fromUtf8(IDS_CODE_PAGE));
        connect(codePage, &QMenu::aboutToShow, this,
                [this, codePage] { ShowMenuEntries(*codePage, m_codePage.Open()); });
        m_systemMenu->addSeparator();
        const StartingChoices start = ChoicesAtStart(m_forRun, {KeptSearchOn(), KeptCodePage()});
        m_searchOn.Start(start.searchOn);
        m_codePage.Start(start.codePage);
    }
    m_systemMenu->addAction(QString::fromLatin1(IDS_ABOUTBOX))->setData(IDM_ABOUTBOX);
    if (&m_endpoint == &m_socket) {
        FollowChoices();
    } else {
        ReadWhenReadable();
    }
    m_ctlProgress->setRange(0, 100);
    m_ctlProgress->SetPosition(0);
    m_locator.OnSearch();
    // The icon's images are read once the search is on the wire: reading the
    // first image loads Qt's image format plugins, and the window shows no
    // icon before it is shown.
    m_hIcon = ProgramIcon();
    setWindowIcon(m_hIcon);
}

void CLocatorDlg::OnSysCommand(unsigned nID) {
    if ((nID & 0xFFF0U) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
    } else if (!m_searchOn.Choose(nID & 0xFFF0U)) {
        m_codePage.Choose(nID & 0xFFF0U);
    }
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
// overrun the system's receive queue.
void CLocatorDlg::ReadWhenReadable() {
    for (QSocketNotifier* readable : m_readable) {
        delete readable;
    }
    m_readable.clear();
    for (const SocketHandle handle : m_queue.Sockets()) {
        auto* readable =
            new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Read, this);
        connect(readable, &QSocketNotifier::activated, this, [this] { m_queue.Drain(); });
        m_readable.push_back(readable);
    }
}

void CLocatorDlg::OnTimer() {
    m_locator.OnTimer();
}

void CLocatorDlg::done(int result) {
    m_tick.stop();
    ModalDialog::done(result);
}

void CLocatorDlg::contextMenuEvent(QContextMenuEvent* event) {
    ShowMenu(event->globalPos());
}

// A window system that turns the menu key into a context menu of its own,
// after the key has opened the menu already, finds it open.
void CLocatorDlg::ShowMenu(const QPoint& where) {
    if (!m_systemMenu->isVisible()) {
        m_systemMenu->popup(where);
    }
}

void CLocatorDlg::SetSearchCaption(std::string_view caption) {
    m_btnSearch->setText(CodePageToQString(caption));
}

void CLocatorDlg::EnableSearch(bool enable) {
    EnableButton(*this, *m_btnSearch, enable);
}

void CLocatorDlg::EnableConfigure(bool enable) {
    EnableButton(*this, *m_btnConfigure, enable);
}

void CLocatorDlg::ShowTranscript(const std::string& transcript) {
    m_ctlOutput->ShowTranscript(transcript);
}

void CLocatorDlg::SetProgress(int position) {
    m_ctlProgress->SetPosition(position);
}

void CLocatorDlg::StartTick() {
    m_tick.start();
}

void CLocatorDlg::StopTick() {
    m_tick.stop();
}

std::optional<std::size_t> CLocatorDlg::ChooseDevice(const std::vector<std::string>& labels) {
    CSelectDeviceDlg dialog(this);
    dialog.m_labels = labels;
    if (dialog.DoModal() != ID_OK) {
        return std::nullopt;
    }
    return dialog.m_nSelected;
}

std::optional<DeviceEntry> CLocatorDlg::EditEntry(const DeviceEntry& entry) {
    CConfigDlg dialog(this);
    dialog.m_entry = entry;
    if (dialog.DoModal() != ID_OK) {
        return std::nullopt;
    }
    // Moved into the result, so that the Locator holds the one copy of the
    // password, and wipes it when the configuration ends. The dialog goes
    // once the result is made, and wipes what the move left in m_entry.
    return std::move(dialog.m_entry);
}

void CLocatorDlg::ShowRefusal(const std::string& text) {
    ShowMessage(*this, CodePageToQString(text));
}

}  // namespace fernwick
