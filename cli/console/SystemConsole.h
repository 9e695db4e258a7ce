#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

// What `fernwick` asks of the operating system around its standard streams
// and its one secret, the password: the calls differ from system to system,
// so they are declared here once and each system has a file of its own
// (SystemConsolePosix.cpp, SystemConsoleWindows.cpp).
namespace fernwick {

// Which standard streams were closed when the program started. Each of them
// is then opened on the null device, so that no file or socket opened later
// takes its place: the password is never read from a socket, the transcript
// never written into one.
struct StandardStreams {
    bool stdinClosed = false;
    bool stdoutClosed = false;
};
StandardStreams ReserveStandardStreams();

// A source of the password's bytes, read one at a time straight from the
// system: no library buffer keeps a copy, and nothing of stdin past the
// password's line is taken from it. A Windows console is read as the UTF-16
// it delivers, whatever its code page, one character at a time, and handed
// out as UTF-8.
class SecretSource {
  public:
    enum class Read { Byte, End, Failed };

    static SecretSource Stdin();
    // Stdin as it was when the program started: closed. Every read fails.
    static SecretSource ClosedStdin();
    // `path` opened for reading; otherwise why it cannot be read.
    static std::variant<SecretSource, std::string> Open(const std::string& path);

    SecretSource(SecretSource&& other) noexcept
        : m_handle(other.m_handle),
          m_owned(other.m_owned),
          m_error(other.m_error),
          m_pending(other.m_pending),
          m_pendingSize(other.m_pendingSize),
          m_pendingNext(other.m_pendingNext) {
        other.m_owned = false;
        other.m_pending.fill('\0');
        other.m_pendingSize = other.m_pendingNext = 0;
    }
    SecretSource& operator=(SecretSource&&) = delete;
    ~SecretSource();

    Read Next(char& byte);
    // After Read::Failed: why, such as "Is a directory".
    std::string Failure() const;

  private:
    SecretSource(int handle, bool owned) : m_handle(handle), m_owned(owned) {}

    int m_handle;
    bool m_owned;
    int m_error = 0;
    // The UTF-8 bytes of a character read from a console that are still to
    // be handed out, each wiped as it goes (Windows only).
    std::array<char, 4> m_pending{};
    std::size_t m_pendingSize = 0;
    std::size_t m_pendingNext = 0;
};

// Whether stdin is a terminal to ask for the password on.
bool StdinIsTerminal();

// The columns a line written to stdout may take without the terminal
// breaking it, when stdout is a terminal; nothing for a file or a pipe. On
// POSIX the terminal's width, or COLUMNS where the terminal tells none, or
// 80. On the Windows console one less than its window's width: a line that
// fills the last column wraps there before its line end is written, which
// then leaves an empty line.
std::optional<std::size_t> StdoutColumns();

// Lets stdout carry the bytes written as they are, for output that writes
// its own line ends (CSV's CR LF). On Windows a stdout that is no console
// leaves text mode, which would make each "\n" a "\r\n"; elsewhere bytes
// go as they are anyway.
void WriteStdoutAsBytes();

// Echo off on the terminal that stdin is, for as long as it lives. Its
// settings come back at the end, when any signal that can be caught ends the
// program meanwhile (which then ends by that signal), and while it is stopped
// (Ctrl-Z) until it continues. On the Windows console: echo comes back at the
// end, and on Ctrl-C, Ctrl-Break or the console's closing, which end the
// program with STATUS_CONTROL_C_EXIT.
class SilentTerminal {
  public:
    SilentTerminal();
    ~SilentTerminal();
    SilentTerminal(const SilentTerminal&) = delete;
    SilentTerminal& operator=(const SilentTerminal&) = delete;
};

}  // namespace fernwick
