#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/CodePage.h"

// The code page of the record's texts and the password, one for the whole
// process at any time: chosen at start-up, before any text is read or
// written, and in the desktop programs again between exchanges, as the
// window's next exchange starts, never while one runs; read by every layer
// that converts a text. It is held here rather than handed down because it
// is a property of the run, as the locale is, that dozens of routines in
// every layer read and none may read differently from another within an
// exchange.
namespace fernwick {

// The code page in use: HostCodePage() until a start-up or a window chooses
// another.
CodePage TextCodePage();
void UseTextCodePage(CodePage codePage);

// What this system uses when none is chosen. On Windows the ANSI code page,
// when it is one of the single-byte ones, else Windows-1252; elsewhere
// Windows-1252.
CodePage HostCodePage();

// The code page of a number given as text, such as "1251": decimal digits
// only. No value for anything else.
std::optional<CodePage> ParseCodePage(std::string_view text);
// What ParseCodePage takes, for a refusal or a help text.
inline constexpr std::string_view CODE_PAGES_TAKEN =
    "874 or 1250 to 1258, the single-byte Windows code pages";

// For a text with a character that the code page in use lacks: "Please enter
// only characters of the Windows-1251 code page."
std::string OutsideCodePageMessage();

}  // namespace fernwick
