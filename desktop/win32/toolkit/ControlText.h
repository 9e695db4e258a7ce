#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dialog data exchange with the native controls: each control's value as the
// dialogs' rules hold it.
namespace fernwick {

// The control's text as bytes of the code page, straight into `bytes`. A
// multi-line edit gives its line breaks as CR LF. False, and `bytes` wiped
// empty, when the text holds a character without a byte: the fields refuse
// one typed or pasted (see CodePageField.h), but an input method's result or
// an assistive tool's WM_SETTEXT can still bring one in, and it is never
// replaced. The text passes through no other buffer of ours that is not
// wiped, so a password read here is in `bytes` only.
bool ReadText(HWND control, std::string& bytes);
// The same as a result, for a text that is no secret.
std::optional<std::string> ReadText(HWND control);
void ShowText(HWND control, std::string_view bytes);

bool IsChecked(HWND checkBox);
void SetChecked(HWND checkBox, bool checked);

// The four numbers of an address control, the leftmost in the most
// significant byte; an empty number counts as 0.
std::uint32_t ReadAddress(HWND addressControl);
void ShowAddress(HWND addressControl, std::uint32_t address);

}  // namespace fernwick
