// The system calls of SystemConsole.h on Windows: the C runtime's descriptors
// for files and pipes, the console's own calls where stdin is a console.
#include "cli/console/SystemConsole.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "net/WindowsText.h"
#include "protocol/SecretWipe.h"

namespace fernwick {
namespace {

// Shown for a read of stdin when it was closed at the start.
constexpr int CLOSED = -1;

constexpr wchar_t CTRL_Z = 0x1A;

constexpr DWORD STANDARD_HANDLES[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

// Whether the standard stream `fd` was closed when the program started (it
// has no handle); it is not any more: it is the null device now.
bool ReserveIfClosed(int fd) {
    const HANDLE handle = ::GetStdHandle(STANDARD_HANDLES[fd]);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        return false;
    }
    const int null = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (null >= 0 && null != fd) {
        ::_dup2(null, fd);  // also the process's standard handle, for fds 0 to 2
        ::_close(null);
    }
    return true;
}

HANDLE ConsoleOf(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// The next character typed at `console`, as UTF-8 in `utf8`: one UTF-16 unit,
// two for a surrogate pair. Ctrl-Z ends the input, as it does for the C
// runtime on a console.
SecretSource::Read ReadConsoleCharacter(HANDLE console, std::array<char, 4>& utf8,
                                        std::size_t& size, int& error) {
    wchar_t units[2] = {};
    DWORD count = 0;
    SecretSource::Read result = SecretSource::Read::Byte;
    for (DWORD wanted = 1; count < wanted && result == SecretSource::Read::Byte;) {
        DWORD read = 0;
        if (!::ReadConsoleW(console, &units[count], 1, &read, nullptr)) {
            error = EIO;
            result = SecretSource::Read::Failed;
        } else if (read == 0 || units[0] == CTRL_Z) {
            result = SecretSource::Read::End;
        } else if (++count == 1 && units[0] >= 0xD800 && units[0] < 0xDC00) {
            wanted = 2;  // a high surrogate: its low one follows
        }
    }
    if (result == SecretSource::Read::Byte) {
        // Short enough to stay inside the string itself: no heap copy is left.
        std::string bytes = Utf8FromWide(std::wstring_view(units, count));
        size = bytes.size() < utf8.size() ? bytes.size() : utf8.size();
        std::memcpy(utf8.data(), bytes.data(), size);
        WipeSecret(bytes.data(), bytes.size());
    }
    WipeSecret(units, sizeof units);
    return result;
}

// For the console control handler: the console input and its mode before
// the prompt.
HANDLE g_input = INVALID_HANDLE_VALUE;
DWORD g_modeBefore = 0;
bool g_silenced = false;

// Ctrl-C, Ctrl-Break or a closing console while echo is off: echo comes
// back, and the program ends as Windows ends it on Ctrl-C, with
// STATUS_CONTROL_C_EXIT. (Left to the default handler, Wine ends it with 0,
// which a script would take for a configuration done.)
BOOL WINAPI RestoreEchoAndEnd(DWORD /*event*/) {
    ::SetConsoleMode(g_input, g_modeBefore);
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace

StandardStreams ReserveStandardStreams() {
    StandardStreams streams;
    streams.stdinClosed = ReserveIfClosed(0);
    streams.stdoutClosed = ReserveIfClosed(1);
    ReserveIfClosed(2);  // nobody to tell, but the null device in its place all the same
    return streams;
}

SecretSource SecretSource::Stdin() {
    ::_setmode(0, _O_BINARY);  // the bytes as they are, CR LF and all
    return {0, false};
}

SecretSource SecretSource::ClosedStdin() {
    return {CLOSED, false};
}

// The name is UTF-8: opened as UTF-16, not in the ANSI code page. Windows
// refuses to open a directory as "Permission denied"; it is said as on POSIX.
std::variant<SecretSource, std::string> SecretSource::Open(const std::string& path) {
    const std::wstring name = WideFromUtf8(path);
    const int fd = ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd == -1) {
        const int error = errno;
        const DWORD attributes = ::GetFileAttributesW(name.c_str());
        const bool directory =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        return std::string(std::strerror(error == EACCES && directory ? EISDIR : error));
    }
    return SecretSource(fd, true);
}

SecretSource::~SecretSource() {
    WipeSecret(m_pending.data(), m_pending.size());
    if (m_owned) {
        ::_close(m_handle);
    }
}

SecretSource::Read SecretSource::Next(char& byte) {
    if (m_handle == CLOSED) {
        m_error = EBADF;
        return Read::Failed;
    }
    if (m_pendingNext == m_pendingSize) {
        m_pendingNext = m_pendingSize = 0;
        if (const HANDLE console = ConsoleOf(m_handle)) {
            const Read read = ReadConsoleCharacter(console, m_pending, m_pendingSize, m_error);
            if (read != Read::Byte) {
                return read;
            }
        }
    }
    if (m_pendingNext < m_pendingSize) {
        byte = m_pending[m_pendingNext];
        m_pending[m_pendingNext++] = '\0';
        return Read::Byte;
    }
    // A file or a pipe, in binary mode.
    const int got = ::_read(m_handle, &byte, 1);
    if (got == 1) {
        return Read::Byte;
    }
    if (got == 0) {
        return Read::End;
    }
    m_error = errno;
    return Read::Failed;
}

std::string SecretSource::Failure() const {
    return m_handle == CLOSED ? "it is closed" : std::strerror(m_error);
}

bool StdinIsTerminal() {
    return ConsoleOf(0) != nullptr;
}

// The console window's width, or its buffer's where that is narrower (the
// buffer is where lines wrap). The table's "…" needs no code page: the
// console is written in UTF-16 (WindowsConsole.h).
std::optional<std::size_t> StdoutColumns() {
    const HANDLE console = ConsoleOf(1);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (console == nullptr || !::GetConsoleScreenBufferInfo(console, &info)) {
        return std::nullopt;
    }
    const int window = info.srWindow.Right - info.srWindow.Left + 1;
    const int columns = std::min<int>(window, info.dwSize.X) - 1;
    return columns > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(columns))
                       : std::nullopt;
}

void WriteStdoutAsBytes() {
    static_cast<void>(std::cout.flush());
    ::_setmode(1, _O_BINARY);
}

SilentTerminal::SilentTerminal() {
    const HANDLE input = ConsoleOf(0);
    if (input == nullptr || !::GetConsoleMode(input, &g_modeBefore)) {
        return;  // no console after all: nothing to silence
    }
    g_input = input;
    g_silenced = true;
    ::SetConsoleCtrlHandler(RestoreEchoAndEnd, TRUE);
    // Line input with the processed keys (Ctrl-C among them), without echo.
    ::SetConsoleMode(input, (g_modeBefore | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) &
                                ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
}

SilentTerminal::~SilentTerminal() {
    if (!g_silenced) {
        return;
    }
    g_silenced = false;
    ::SetConsoleMode(g_input, g_modeBefore);
    ::SetConsoleCtrlHandler(RestoreEchoAndEnd, FALSE);
}

}  // namespace fernwick
