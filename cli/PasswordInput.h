#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <variant>

#include "cli/ConfigInput.h"

// The password for a configuration, which is never taken from the command
// line itself, never printed and never written anywhere.
namespace fernwick {

// Where the password comes from, as the command line chose.
enum class PasswordSource { Terminal, Stdin, File };

struct PasswordChoice {
    PasswordSource source = PasswordSource::Terminal;
    std::string file;  // with PasswordSource::File

    friend bool operator==(const PasswordChoice&, const PasswordChoice&) = default;
};

// Asks for the password on a terminal; nothing when there is none to ask on.
using TerminalPrompt = std::function<std::optional<std::string>()>;

// The password as typed into the dialog's password field, named by where it
// came from ("--password-file", "--password-stdin", "password" for the
// terminal): the first line of the file or of `in`, or what `prompt` got.
// Otherwise the usage error that says why there is none: the file cannot be
// read, or there is no terminal and no password option.
std::variant<FieldInput, std::string> ReadPassword(const PasswordChoice& choice, std::istream& in,
                                                   const TerminalPrompt& prompt);

// The first line of `in` without its line end ("\n", or "\r\n" as written on
// Windows); the empty text when `in` holds nothing. No more than 1024
// characters are read.
std::string FirstLine(std::istream& in);

// Asks for the password on the terminal that stdin is, with the prompt on
// stderr and echo off while it is typed. The terminal's settings come back
// afterwards, when a signal ends the program meanwhile, and while it is
// stopped (Ctrl-Z) until it continues. Nothing when stdin is no terminal.
// On Windows (WindowsPasswordPrompt.cpp) the terminal is the console: echo
// comes back afterwards, and on Ctrl-C, which ends the program.
std::optional<std::string> PromptForPassword();

}  // namespace fernwick
