#pragma once

#include <optional>
#include <string>

#include "cli/console/SecretText.h"
#include "cli/console/SystemConsole.h"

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

// The name a password's messages begin with: "--password-file",
// "--password-stdin", or "password" for the terminal.
std::string_view PasswordSourceName(PasswordSource source);

// Reads the password into `password` as it would be typed into the password
// field: the first line of the file or of `in` (stdin), or the line typed at
// the prompt on the terminal, without its line end ("\n", or "\r\n" as
// written on Windows), converted to the code page and within the field's
// limit. An empty password is an empty line; input that ends before any
// line, a read that fails, a NUL byte, no terminal to ask on: each is refused
// with the message that says why, and `password` then holds nothing.
std::optional<std::string> ReadPassword(const PasswordChoice& choice, SecretSource& in,
                                        SecretText& password);

enum class LineRead { Line, EndedBefore, Failed };

// The first line of `in`, as ReadPassword takes it, into `line`: without its
// line end, and no more than `line` can hold (the rest stays unread). A last
// line without a line end counts; input that ends before a single byte does
// not (LineRead::EndedBefore). `line` holds nothing unless a line was read.
LineRead ReadLine(SecretSource& in, SecretText& line);

}  // namespace fernwick
