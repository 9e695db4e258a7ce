#pragma once

#include <istream>
#include <optional>
#include <string>

// The password for a configuration, which is never taken from the command
// line itself, never printed and never written anywhere.
namespace fernwick {

// The first line of `in` without its line end ("\n", or "\r\n" as written on
// Windows); the empty text when `in` holds nothing. No more than 1024
// characters are read.
std::string FirstLine(std::istream& in);

// Asks for the password on the terminal that stdin is, with the prompt on
// stderr and echo off while it is typed; the terminal's settings come back
// afterwards, and also when a signal ends the program meanwhile. Nothing when
// stdin is no terminal.
std::optional<std::string> PromptForPassword();

}  // namespace fernwick
