#include "cli/PasswordInput.h"

#include <windows.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>

#include "cli/WindowsText.h"

// The password prompt on the Windows console.
namespace fernwick {
namespace {

// For the console control handler: the console input and its mode before
// the prompt.
HANDLE g_input = INVALID_HANDLE_VALUE;
DWORD g_modeBefore = 0;

// Ctrl-C, Ctrl-Break or a closing console while echo is off: echo comes
// back, and the program ends as Windows ends it on Ctrl-C, with
// STATUS_CONTROL_C_EXIT. (Left to the default handler, Wine ends it with 0,
// which a script would take for a configuration done.)
BOOL WINAPI RestoreEchoAndEnd(DWORD /*event*/) {
    ::SetConsoleMode(g_input, g_modeBefore);
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

// One line as typed, without its line end, as UTF-8; as FirstLine, no more
// than 1024 characters are kept. The console delivers UTF-16 whatever its
// code page, so that any character typed arrives as it is.
std::string ReadConsoleLine(HANDLE input) {
    constexpr std::size_t LINE_BOUND = 1024;
    std::wstring line;
    wchar_t chunk[256];
    for (;;) {
        DWORD read = 0;
        if (!::ReadConsoleW(input, chunk, static_cast<DWORD>(std::size(chunk)), &read, nullptr) ||
            read == 0) {
            break;  // end of input
        }
        const std::wstring_view got(chunk, read);
        const std::size_t end = got.find(L'\n');
        if (line.size() < LINE_BOUND) {
            line += got.substr(0, std::min(end, LINE_BOUND - line.size()));
        }
        if (end != std::wstring_view::npos) {
            break;
        }
    }
    ::SecureZeroMemory(chunk, sizeof chunk);
    if (!line.empty() && line.back() == L'\r') {
        line.pop_back();
    }
    std::string utf8 = Utf8FromWide(line);
    ::SecureZeroMemory(line.data(), line.size() * sizeof(wchar_t));
    return utf8;
}

}  // namespace

std::optional<std::string> PromptForPassword() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || input == nullptr || !::GetConsoleMode(input, &mode)) {
        return std::nullopt;  // no console: a pipe or a file
    }
    g_input = input;
    g_modeBefore = mode;
    ::SetConsoleCtrlHandler(RestoreEchoAndEnd, TRUE);
    // Line input with the processed keys (Ctrl-C among them), without echo.
    ::SetConsoleMode(input, (mode | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) &
                                ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::cerr << "Password: " << std::flush;
    std::string password = ReadConsoleLine(input);
    ::SetConsoleMode(input, mode);
    ::SetConsoleCtrlHandler(RestoreEchoAndEnd, FALSE);
    std::cerr << '\n';
    return password;
}

}  // namespace fernwick
