#include "cli/PasswordInput.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>

#include "cli/FieldOptions.h"

namespace fernwick {
namespace {

constexpr const char* NO_PASSWORD =
    "No password given, and no terminal to ask for it on: use --password-stdin or "
    "--password-file.";

// The signals that may end the program while echo is off.
constexpr std::array<int, 4> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The terminal's settings before the prompt, for the signal handler.
termios g_terminalBefore{};

void RestoreTerminalAndRaise(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminalBefore);
    ::raise(signal);  // the handler was reset: the signal now takes its default course
}

}  // namespace

std::variant<FieldInput, std::string> ReadPassword(const PasswordChoice& choice, std::istream& in,
                                                   const TerminalPrompt& prompt) {
    switch (choice.source) {
        case PasswordSource::Stdin:
            return FieldInput{ConfigField::Password, "--password-stdin", FirstLine(in)};
        case PasswordSource::File: {
            std::ifstream file(choice.file);
            if (!file) {
                return "--password-file: cannot read " + choice.file + ": " + std::strerror(errno);
            }
            return FieldInput{ConfigField::Password, "--password-file", FirstLine(file)};
        }
        case PasswordSource::Terminal:
            break;
    }
    if (auto typed = prompt()) {
        return FieldInput{ConfigField::Password,
                          std::string(FieldOptionName(ConfigField::Password)), std::move(*typed)};
    }
    return NO_PASSWORD;
}

std::string FirstLine(std::istream& in) {
    // Bounded, so that --password-file /dev/zero cannot take all memory; the
    // password's own limit refuses anything this long anyway.
    constexpr std::size_t LINE_BOUND = 1024;
    std::string line;
    for (char c = 0; line.size() < LINE_BOUND && in.get(c) && c != '\n';) {
        line += c;
    }
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    return line;
}

std::optional<std::string> PromptForPassword() {
    if (::isatty(STDIN_FILENO) == 0 || ::tcgetattr(STDIN_FILENO, &g_terminalBefore) != 0) {
        return std::nullopt;
    }
    struct sigaction restore {};
    restore.sa_handler = RestoreTerminalAndRaise;
    restore.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&restore.sa_mask);
    std::array<struct sigaction, ENDING_SIGNALS.size()> previous{};
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
        ::sigaction(ENDING_SIGNALS[i], &restore, &previous[i]);
    }

    termios silent = g_terminalBefore;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::cerr << "Password: " << std::flush;
    std::string password = FirstLine(std::cin);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_terminalBefore);
    std::cerr << '\n';

    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
        ::sigaction(ENDING_SIGNALS[i], &previous[i], nullptr);
    }
    return password;
}

}  // namespace fernwick
