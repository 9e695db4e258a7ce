#pragma once

#include <windows.h>

#include <chrono>
#include <string>

// Working the dialogs of another program of the same Wine (or Windows)
// session by messages, as a user does with mouse and keyboard: for the tour
// that takes the screenshots and for the end-to-end test of the program.
namespace fernwick::remote {

// The top-level dialog captioned `caption`, waited for up to `bound`; null
// when none came.
HWND WaitForDialog(const wchar_t* caption,
                   std::chrono::milliseconds bound = std::chrono::seconds(20));

// The control's text (WM_GETTEXT, which crosses processes).
std::wstring ControlText(HWND dialog, int id);
// True once the control's text holds `part`, waited for up to `bound`.
bool WaitForText(HWND dialog, int id, const std::wstring& part,
                 std::chrono::milliseconds bound = std::chrono::seconds(20));

// A button's click as the button reports it, posted: its handler may run a
// modal loop of its own.
void Press(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const wchar_t* text);

// A program started from a Linux path (the prefix maps / to Z:) with the
// command line's `arguments` after its name, ended with this object if it is
// still running then.
class Program {
  public:
    explicit Program(const std::wstring& linuxPath, const std::wstring& arguments = L"");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_started; }
    bool Ends(std::chrono::milliseconds bound) const;

  private:
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

}  // namespace fernwick::remote
