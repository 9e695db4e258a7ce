/*
 * Keeps a queue of steps and offers the front one to a matching dialog from a thread timer, while
 * the caller is blocked in a modal loop that dispatches the timer's messages. Run publishes the
 * script through a global for the static callback, Tick handles at most one step per call, and
 * Abandon cancels the dialogs of a run that has waited too long. The free functions are the
 * message-level helpers that steps use on windows and controls.
 */
#include "DialogScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace fernwick::test {
namespace {

constexpr UINT POLL_MS = 15;
// Counted from the start of the run or the last finished step, not over the whole run.
constexpr std::chrono::seconds STEP_BOUND{20};

// A timer callback gets no pointer of its own, so the running script is found here. There is one
// slot, so one Run must not be started inside another.
DialogScript* g_running = nullptr;

struct Search {
    const std::wstring* caption;
    HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM state) {
    auto& search = *reinterpret_cast<Search*>(state);
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    // "#32770" is the window class of standard dialogs, message boxes included. A dialog disabled
    // by a modal child does not match, so a step for it waits until the child has closed.
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(window) && IsWindowEnabled(window) &&
        TextOf(window) == *search.caption) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM list) {
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    // Hidden and disabled dialogs are collected too, so the owners of a nested dialog are
    // cancelled along with it.
    if (std::wstring(cls) == L"#32770") {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

}  // namespace

DialogScript& DialogScript::On(std::wstring caption, std::function<void(HWND)> act) {
    return Until(std::move(caption), [act = std::move(act)](HWND dialog) {
        act(dialog);
        return true;
    });
}

DialogScript& DialogScript::Until(std::wstring caption, Step step) {
    m_steps.push_back({std::move(caption), std::move(step)});
    return *this;
}

bool DialogScript::Run(const std::function<void()>& open) {
    g_running = this;
    m_stepSince = std::chrono::steady_clock::now();
    // Without a window the system chooses the timer's id, so the returned value is the one to
    // kill.
    const UINT_PTR timer = SetTimer(nullptr, 0, POLL_MS, &DialogScript::OnTick);
    open();
    KillTimer(nullptr, timer);
    g_running = nullptr;
    // An abandoned run can have an empty queue, when a dialog stayed open after the last step;
    // hence both conditions.
    const bool complete = m_steps.empty() && !m_abandoned;
    if (!m_steps.empty()) {
        ADD_FAILURE() << "the dialogs ended before a step on \""
                      << std::string(m_steps.front().caption.begin(), m_steps.front().caption.end())
                      << "\" ran";
    }
    return complete;
}

void CALLBACK DialogScript::OnTick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_running != nullptr) {
        g_running->Tick();
    }
}

void DialogScript::Tick() {
    if (m_abandoned) {
        return;
    }
    const bool overdue = std::chrono::steady_clock::now() - m_stepSince > STEP_BOUND;
    if (m_steps.empty()) {
        if (overdue) {
            ADD_FAILURE() << "the dialogs stayed open after the last step";
            Abandon();
        }
        return;
    }
    if (overdue) {
        ADD_FAILURE() << "no dialog \""
                      << std::string(m_steps.front().caption.begin(), m_steps.front().caption.end())
                      << "\" to act on";
        Abandon();
        return;
    }
    const HWND dialog = FindDialog(m_steps.front().caption);
    if (dialog == nullptr) {
        return;
    }
    // Taken off before it runs: a step that opens a dialog runs the next
    // steps from inside that dialog's loop.
    Pending current = std::move(m_steps.front());
    m_steps.pop_front();
    if (!current.step(dialog)) {
        // Back to the front to keep the order. The time is not renewed, so the bound covers all
        // tries of this step together.
        m_steps.push_front(std::move(current));
        return;
    }
    m_stepSince = std::chrono::steady_clock::now();
}

void DialogScript::Abandon() {
    m_abandoned = true;
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), &CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    for (const HWND dialog : dialogs) {
        // Posted, so that this tick returns first and each dialog ends from its own loop.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

HWND FindDialog(const std::wstring& caption) {
    Search search{&caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Click(HWND dialog, int id) {
    // Sent, so it returns after the click has been handled, including the whole run of any modal
    // dialog it opens.
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::wstring TextOf(HWND window) {
    // The extra character is room for the terminating null; the resize then cuts the string to
    // what was really copied, down to empty.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ControlText(HWND dialog, int id) {
    return TextOf(GetDlgItem(dialog, id));
}

void SetControlText(HWND dialog, int id, const std::wstring& text) {
    SetDlgItemTextW(dialog, id, text.c_str());
}

void Type(HWND control, const std::wstring& text) {
    for (const wchar_t c : text) {
        SendMessageW(control, WM_CHAR, c, 1);
    }
}

std::wstring MessageText(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (lstrcmpiW(cls, L"Static") == 0 && (style & SS_TYPEMASK) != SS_ICON &&
            GetWindowTextLengthW(child) > 0) {
            return TextOf(child);
        }
    }
    return {};
}

}  // namespace fernwick::test
