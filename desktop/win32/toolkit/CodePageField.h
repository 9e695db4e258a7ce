#pragma once

#include <windows.h>

#include <cstddef>

// The typing rules of the dialogs' edit fields that the native edit styles
// leave out, or get wrong for the code page. The record holds bytes of the code page,
// so a character without one cannot be typed or pasted into a field
// at all: the field beeps and keeps its text. (Rather than be refused on OK:
// the user sees at once which character does not go.)
namespace fernwick {

enum class LetterCase {
    AsTyped,
    // Every character entering the field, typed, pasted or set by the
    // program, becomes the capital the code page pairs it with
    // (CodePage::Upper, the rule the dialogs read); one without a capital
    // stays as it is. This replaces the edit's own upper-case style, which
    // follows the system's tables: they give some letters a capital the code
    // page lacks ("ƒ" becomes "Ƒ"), and a byte the user never edited would
    // go back to the device as "?".
    Upper,
};

// Puts the rule on `edit` (an edit control, or the text field of a combo box)
// for as long as the control lives.
void AcceptOnlyCodePage(HWND edit, LetterCase letters = LetterCase::AsTyped);

// At most `maxChars` characters can be typed or pasted; text that the
// program sets is not cut, and a longer one can always be shortened.
void SetTypingLimit(HWND edit, std::size_t maxChars);

}  // namespace fernwick
