#pragma once

#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace fernwick::test {

// Drives the modal dialogs a test opens from inside their own modal loops,
// as a user would: each step waits until a dialog with its caption is the
// thread's topmost enabled dialog, then acts on it. A thread timer polls, so
// the steps run in whichever modal loop is current, nested ones included
// (a step that opens another dialog returns only when that one has ended;
// the steps after it run meanwhile).
//
// A step that finds nothing to do yet returns false and is asked again. A
// step that waits past the bound fails the test and cancels every dialog of
// the thread, so that a broken run never hangs.
class DialogScript {
  public:
    using Step = std::function<bool(HWND dialog)>;

    // Acts once on the dialog captioned `caption`.
    DialogScript& On(std::wstring caption, std::function<void(HWND dialog)> act);
    // Asks `step` on that dialog until it returns true.
    DialogScript& Until(std::wstring caption, Step step);

    // Runs `open`, which shows the first dialog modally, with the steps
    // acting; true when every step ran.
    bool Run(const std::function<void()>& open);

  private:
    struct Pending {
        std::wstring caption;
        Step step;
    };

    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();
    void Abandon();

    std::deque<Pending> m_steps;
    std::chrono::steady_clock::time_point m_stepSince;
    bool m_abandoned = false;
};

// The thread's topmost enabled, visible dialog captioned `caption`, or null.
HWND FindDialog(const std::wstring& caption);

// What a user does to a dialog's controls, by message.
void Click(HWND dialog, int id);
std::wstring TextOf(HWND window);
std::wstring ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::wstring& text);
// WM_CHAR for each character, as typed into the control with the focus.
void Type(HWND control, const std::wstring& text);
// The message box's text: its one static text that is no icon.
std::wstring MessageText(HWND box);

}  // namespace fernwick::test
