#pragma once

#include <optional>
#include <string>
#include <string_view>

// The devices' texts are bytes of the code page; the Win32 controls hold UTF-16.
// Both directions go through the project's own table, not the system's code
// page, so that a text reads alike on every Windows whatever its locale.
namespace fernwick {

std::wstring CodePageToWide(std::string_view bytes);

// No value when `text` holds a character without a byte of the code page (a
// surrogate half included).
std::optional<std::string> WideToCodePage(std::wstring_view text);

}  // namespace fernwick
