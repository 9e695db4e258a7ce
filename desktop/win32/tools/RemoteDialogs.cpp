/*
 * Works another process's dialogs by polling and by window messages. Both waits share one loop,
 * which tries a condition, sleeps and gives up once the bound has passed. Text is read and set by
 * sent messages, which return after the other window has handled them, whereas a click is posted
 * and returns at once, so a caller presses first and then waits for what the click brings. Program
 * starts the process and ends it with its own lifetime.
 */
#include "desktop/win32/tools/RemoteDialogs.h"

#include <thread>

namespace fernwick::remote {
namespace {

constexpr std::chrono::milliseconds POLL{50};

template <class Ready>
bool WaitUntil(std::chrono::milliseconds bound, Ready ready) {
    // The condition is tried before the clock is read, so a bound of zero still gives one try.
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(POLL);
    }
    return true;
}

}  // namespace

HWND WaitForDialog(const wchar_t* caption, std::chrono::milliseconds bound) {
    HWND found = nullptr;
    WaitUntil(bound, [&] {
        // #32770 is the window class of standard dialogs, so another kind of window with the same
        // caption does not match.
        found = FindWindowW(L"#32770", caption);
        return found != nullptr && IsWindowVisible(found);
    });
    return found;
}

std::wstring ControlText(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return {};
    }
    // WM_GETTEXT counts the ending null in the size it is given but not in its result: for "Ready"
    // the buffer has 6 characters, 5 are reported, and the resize drops the null.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

bool WaitForText(HWND dialog, int id, const std::wstring& part, std::chrono::milliseconds bound) {
    return WaitUntil(bound,
                     [&] { return ControlText(dialog, id).find(part) != std::wstring::npos; });
}

void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetControlText(HWND dialog, int id, const wchar_t* text) {
    SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

Program::Program(const std::wstring& linuxPath, const std::wstring& arguments) {
    // The quotes keep a path with spaces together: /opt/my app.exe becomes "Z:\opt\my app.exe".
    std::wstring command = L"\"Z:";
    for (const wchar_t c : linuxPath) {
        command += c == L'/' ? L'\\' : c;
    }
    command += L"\"";
    if (!arguments.empty()) {
        command += L" " + arguments;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command line, so it needs this modifiable buffer.
    m_started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &m_process) != FALSE;
}

Program::~Program() {
    if (!m_started) {
        return;
    }
    // It holds the caller's output pipes while it lives.
    if (!Ends(std::chrono::milliseconds(0))) {
        TerminateProcess(m_process.hProcess, 1);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool Program::Ends(std::chrono::milliseconds bound) const {
    return WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(bound.count())) ==
           WAIT_OBJECT_0;
}

}  // namespace fernwick::remote
