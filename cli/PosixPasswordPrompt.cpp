#include "cli/PasswordInput.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <iostream>

// The password prompt on a POSIX terminal.
namespace fernwick {
namespace {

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
    int signal;
    void (*handler)(int);
    int flags;
};

constexpr auto RESET = static_cast<int>(SA_RESETHAND);

// Not blocked in its own handler, so that raising it there stops; the
// password's read goes on after.
constexpr PromptHandler STOP{SIGTSTP, RestoreTerminalWhileStopped, RESET | SA_NODEFER | SA_RESTART};

// The signals that may end or stop the program while echo is off.
constexpr std::array<PromptHandler, 5> PROMPT_HANDLERS{{
    {SIGINT, RestoreTerminalAndRaise, RESET},
    {SIGTERM, RestoreTerminalAndRaise, RESET},
    {SIGHUP, RestoreTerminalAndRaise, RESET},
    {SIGQUIT, RestoreTerminalAndRaise, RESET},
    STOP,
}};

void Install(const PromptHandler& prompt) {
    struct sigaction action {};
    action.sa_handler = prompt.handler;
    action.sa_flags = prompt.flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(prompt.signal, &action, nullptr);
}

// Ctrl-Z: the shell gets the terminal back as it was, with echo, while the
// program is stopped; once it continues, echo goes off again for the rest of
// the prompt.
void RestoreTerminalWhileStopped(int signal) {
    const int savedErrno = errno;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminalBefore);
    ::raise(signal);  // the default course: stopped here until SIGCONT
    Install(STOP);
    if (g_echoOff != 0) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminalSilent);
    }
    errno = savedErrno;
}

}  // namespace

std::optional<std::string> PromptForPassword() {
    if (::isatty(STDIN_FILENO) == 0 || ::tcgetattr(STDIN_FILENO, &g_terminalBefore) != 0) {
        return std::nullopt;
    }
    g_terminalSilent = g_terminalBefore;
    g_terminalSilent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::array<struct sigaction, PROMPT_HANDLERS.size()> previous{};
    for (std::size_t i = 0; i < PROMPT_HANDLERS.size(); ++i) {
        ::sigaction(PROMPT_HANDLERS[i].signal, nullptr, &previous[i]);
        // What the program was started to ignore stays ignored.
        if (previous[i].sa_handler != SIG_IGN) {
            Install(PROMPT_HANDLERS[i]);
        }
    }

    // The flag is set before echo goes off and cleared before it comes back,
    // so that a stop in between never leaves echo off after the prompt.
    g_echoOff = 1;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_terminalSilent);
    std::cerr << "Password: " << std::flush;
    std::string password = FirstLine(std::cin);
    g_echoOff = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_terminalBefore);
    std::cerr << '\n';

    for (std::size_t i = 0; i < PROMPT_HANDLERS.size(); ++i) {
        ::sigaction(PROMPT_HANDLERS[i].signal, &previous[i], nullptr);
    }
    return password;
}

}  // namespace fernwick
