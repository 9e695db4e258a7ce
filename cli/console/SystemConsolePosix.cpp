// The system calls of SystemConsole.h on POSIX systems (Linux).
#include "cli/console/SystemConsole.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace fernwick {
namespace {

// Shown for a read of stdin when it was closed at the start.
constexpr int CLOSED = -1;

bool IsClosed(int fd) {
    return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Whether `fd` was closed; it is not any more. The streams are reserved
// from the lowest up, so the descriptor open() returns, the lowest free one,
// is `fd`.
bool ReserveIfClosed(int fd) {
    if (!IsClosed(fd)) {
        return false;
    }
    ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    return true;
}

// For the signal handlers: the terminal's settings before the prompt and
// during it, and whether echo is off for it at this moment.
termios g_terminalBefore{};
termios g_terminalSilent{};
volatile std::sig_atomic_t g_echoOff = 0;

void RestoreTerminalAndRaise(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminalBefore);
    ::raise(signal);  // the handler was reset: the signal now takes its default course
}

void RestoreTerminalWhileStopped(int signal);

struct PromptHandler {
    void (*handler)(int);
    int flags;
};

constexpr auto RESET = static_cast<int>(SA_RESETHAND);

constexpr PromptHandler END{RestoreTerminalAndRaise, RESET};
// Not blocked in its own handler, so that raising it there stops; the
// password's read goes on after.
constexpr PromptHandler STOP{RestoreTerminalWhileStopped, RESET | SA_NODEFER | SA_RESTART};

// The signals whose default action ends the program, of those that can be
// caught; SIGKILL cannot.
constexpr std::array ENDING_SIGNALS{
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

// The real-time signals end it too; their range is known at run time only.
bool EndsTheProgram(int signal) {
    return std::find(ENDING_SIGNALS.begin(), ENDING_SIGNALS.end(), signal) !=
               ENDING_SIGNALS.end() ||
           (signal >= SIGRTMIN && signal <= SIGRTMAX);
}

// The handler of `signal` during the prompt, for each signal that may end or
// stop the program while echo is off.
std::optional<PromptHandler> PromptHandlerOf(int signal) {
    if (signal == SIGTSTP) {
        return STOP;
    }
    if (EndsTheProgram(signal)) {
        return END;
    }
    return std::nullopt;
}

std::array<struct sigaction, NSIG> g_handlersBefore{};

struct sigaction& HandlerBefore(int signal) {
    return g_handlersBefore[static_cast<std::size_t>(signal)];
}

void Install(int signal, const PromptHandler& prompt) {
    struct sigaction action {};
    action.sa_handler = prompt.handler;
    action.sa_flags = prompt.flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

// Ctrl-Z: the shell gets the terminal back as it was, with echo, while the
// program is stopped; once it continues, echo goes off again for the rest of
// the prompt.
void RestoreTerminalWhileStopped(int signal) {
    const int savedErrno = errno;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminalBefore);
    ::raise(signal);  // the default course: stopped here until SIGCONT
    Install(signal, STOP);
    if (g_echoOff != 0) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminalSilent);
    }
    errno = savedErrno;
}

}  // namespace

StandardStreams ReserveStandardStreams() {
    StandardStreams streams;
    streams.stdinClosed = ReserveIfClosed(STDIN_FILENO);
    streams.stdoutClosed = ReserveIfClosed(STDOUT_FILENO);
    ReserveIfClosed(STDERR_FILENO);  // nobody to tell, but no socket in its place either
    return streams;
}

SecretSource SecretSource::Stdin() {
    return {STDIN_FILENO, false};
}

SecretSource SecretSource::ClosedStdin() {
    return {CLOSED, false};
}

std::variant<SecretSource, std::string> SecretSource::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd == -1) {
        return std::string(std::strerror(errno));
    }
    return SecretSource(fd, true);
}

SecretSource::~SecretSource() {
    if (m_owned) {
        ::close(m_handle);
    }
}

SecretSource::Read SecretSource::Next(char& byte) {
    if (m_handle == CLOSED) {
        m_error = EBADF;
        return Read::Failed;
    }
    for (;;) {
        const ssize_t got = ::read(m_handle, &byte, 1);
        if (got == 1) {
            return Read::Byte;
        }
        if (got == 0) {
            return Read::End;
        }
        if (errno != EINTR) {
            m_error = errno;
            return Read::Failed;
        }
    }
}

std::string SecretSource::Failure() const {
    return m_handle == CLOSED ? "it is closed" : std::strerror(m_error);
}

bool StdinIsTerminal() {
    return ::isatty(STDIN_FILENO) != 0;
}

std::optional<std::size_t> StdoutColumns() {
    if (::isatty(STDOUT_FILENO) == 0) {
        return std::nullopt;
    }
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    // A terminal that tells no width, such as a serial line: the user's.
    if (const char* columns = std::getenv("COLUMNS")) {
        char* end = nullptr;
        const unsigned long given = std::strtoul(columns, &end, 10);
        if (end != columns && *end == '\0' && given > 0 && given <= 10000) {
            return static_cast<std::size_t>(given);
        }
    }
    return 80;
}

void WriteStdoutAsBytes() {}

SilentTerminal::SilentTerminal() {
    if (::tcgetattr(STDIN_FILENO, &g_terminalBefore) != 0) {
        return;  // no terminal after all: nothing to silence
    }
    g_terminalSilent = g_terminalBefore;
    g_terminalSilent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    for (int signal = 1; signal < NSIG; ++signal) {
        const auto prompt = PromptHandlerOf(signal);
        if (!prompt) {
            continue;
        }
        ::sigaction(signal, nullptr, &HandlerBefore(signal));
        // What the program ignores (SIGPIPE) or was started to ignore stays
        // ignored.
        if (HandlerBefore(signal).sa_handler != SIG_IGN) {
            Install(signal, *prompt);
        }
    }
    // The flag is set before echo goes off and cleared before it comes back,
    // so that a stop in between never leaves echo off after the prompt.
    g_echoOff = 1;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_terminalSilent);
}

SilentTerminal::~SilentTerminal() {
    if (g_echoOff == 0) {
        return;
    }
    g_echoOff = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_terminalBefore);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (PromptHandlerOf(signal)) {
            ::sigaction(signal, &HandlerBefore(signal), nullptr);
        }
    }
}

}  // namespace fernwick
