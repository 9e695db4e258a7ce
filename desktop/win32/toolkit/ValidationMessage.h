#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace fernwick {

// The caption of the program's message boxes: the program file's name
// without its extension.
std::wstring ApplicationTitle();

// `message` (in the code page) with the exclamation icon and one OK button under
// the application's title, modal over `owner` (none: the program's own).
void ShowMessage(HWND owner, std::string_view message);
// The same for a message already in UTF-16.
void ShowMessage(HWND owner, const std::wstring& message);

// The message box of a failed input check, then the focus on the failing
// `field` of `dialog` with its whole text selected.
void ShowValidationMessage(HWND dialog, std::string_view message, HWND field);

}  // namespace fernwick
