#pragma once

#include <windows.h>

#include <string_view>

#include "dialogs/ShownTranscript.h"

namespace fernwick {

// The main window's transcript in its multi-line edit control, which the user
// may type into. Each transcript is shown as a whole replacement leaves it:
// the same text, from its first line, with the caret at the start. When it
// extends the one shown last and the user has not changed the text since,
// only the rest is appended, so that the control lays out only the new lines:
// the cost of a refresh does not grow with the devices listed.
class TranscriptEdit {
  public:
    // The control to show the transcripts in; it holds no limit on its text.
    void Attach(HWND edit);

    // `transcript`: bytes of the code page, CR LF line ends.
    void ShowTranscript(std::string_view transcript);

  private:
    void Append(std::string_view bytes);
    void ShowFirstLine();

    HWND m_edit = nullptr;
    ShownTranscript m_shown;
};

}  // namespace fernwick
