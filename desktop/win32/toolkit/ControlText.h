#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Dialog data exchange with the native controls: each control's value as the
// dialogs' rules hold it.
namespace fernwick {

// The control's text as bytes of the code page. A multi-line edit gives its line
// breaks as CR LF. The fields take no character without a byte (see
// CodePageField.h); one that came in all the same reads as "?". The
// control's text passes through no other buffer of ours, so a password read
// here is in this one result only.
std::string ReadText(HWND control);
void ShowText(HWND control, std::string_view bytes);

bool IsChecked(HWND checkBox);
void SetChecked(HWND checkBox, bool checked);

// The four numbers of an address control, the leftmost in the most
// significant byte; an empty number counts as 0.
std::uint32_t ReadAddress(HWND addressControl);
void ShowAddress(HWND addressControl, std::uint32_t address);

}  // namespace fernwick
