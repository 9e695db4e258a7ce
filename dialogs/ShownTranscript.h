#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the main window's transcript control holds, so that a refresh changes
// only what changed: the exchanges mostly append to the transcript, and a
// control that is given its whole text again lays out and repaints all of it,
// which grows with every device listed.
namespace fernwick {

class ShownTranscript {
  public:
    // The change that makes the control show `transcript` (bytes of the
    // code page, CR LF line ends), which it holds from then on: the bytes to
    // append to its text, empty when nothing changed; or nothing when the
    // whole text is to be replaced. A transcript is appended to only when it
    // begins with the one shown last and the control has not been changed
    // since, nor does the addition begin inside a CR LF: a control that keeps
    // line breaks its own way would otherwise see two where the whole text has
    // one.
    std::optional<std::string_view> Change(std::string_view transcript);

    // The control's text was changed otherwise (the user typed into it, or
    // the program set it): the next transcript replaces it whole.
    void Forget();

  private:
    std::string m_bytes;   // the transcript shown last
    bool m_holds = false;  // the control still holds m_bytes, unchanged
};

}  // namespace fernwick
