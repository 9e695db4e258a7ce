#pragma once

#include <windows.h>

#include <cstddef>

// The typing rules of the dialogs' edit fields that the native edit styles
// leave out. The record holds Windows-1252 bytes, so a character without one
// cannot be typed or pasted into a field at all: the field beeps and keeps its
// text. (Rather than be refused on OK: the user sees at once which character
// does not go.)
namespace fernwick {

// Puts the rule on `edit` (an edit control, or the text field of a combo box)
// for as long as the control lives.
void AcceptOnlyWindows1252(HWND edit);

// At most `maxChars` characters can be typed or pasted; text that the
// program sets is not cut, and a longer one can always be shortened.
void SetTypingLimit(HWND edit, std::size_t maxChars);

}  // namespace fernwick
