#include "desktop/win32/toolkit/TranscriptEdit.h"

#include "desktop/win32/toolkit/ControlText.h"
#include "desktop/win32/toolkit/WideText.h"

namespace fernwick {

void TranscriptEdit::Attach(HWND edit) {
    m_edit = edit;
    // Appending honours the limit, which by default stops short of a few
    // hundred devices; a whole replacement never did.
    SendMessageW(m_edit, EM_SETLIMITTEXT, 0, 0);
    m_shown.Forget();
}

void TranscriptEdit::ShowTranscript(std::string_view transcript) {
    // The modification flag is set by whatever the user does to the text,
    // typing, pasting or undoing, and by nothing the program does here.
    if (SendMessageW(m_edit, EM_GETMODIFY, 0, 0) != 0) {
        m_shown.Forget();
    }
    if (const std::optional<std::string_view> added = m_shown.Change(transcript)) {
        if (!added->empty()) {
            Append(*added);
        }
    } else {
        ShowText(m_edit, transcript);
    }
    SendMessageW(m_edit, EM_SETMODIFY, FALSE, 0);
    ShowFirstLine();
}

// Each byte of the code page is one UTF-16 code unit, so the text's end in the
// control is its length in bytes as well.
void TranscriptEdit::Append(std::string_view bytes) {
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(m_edit));
    SendMessageW(m_edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    // Not to be undone, as a replacement of the whole text is not.
    SendMessageW(m_edit, EM_REPLACESEL, FALSE,
                 reinterpret_cast<LPARAM>(CodePageToWide(bytes).c_str()));
}

// As a replacement leaves it: the caret at the start, which brings the first
// line and the left edge back into view.
void TranscriptEdit::ShowFirstLine() {
    SendMessageW(m_edit, EM_SETSEL, 0, 0);
    SendMessageW(m_edit, EM_SCROLLCARET, 0, 0);
}

}  // namespace fernwick
