/*
 * Gets one password line from stdin, a file or a terminal prompt and either leaves it converted in
 * the caller's buffer or returns a message. ReadPassword picks the source, ReadLine collects the
 * bytes, and Refusal judges the result. The buffer is wiped before the read and again on refusal,
 * so a caller finds a password there only when no message came back.
 */
#include "cli/console/PasswordInput.h"

#include <iostream>

#include "cli/options/ConfigInput.h"
#include "dialogs/ConfigRules.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

constexpr const char* NO_PASSWORD =
    "No password given, and no terminal to ask for it on: use --password-stdin or "
    "--password-file.";

// What the prompt reads, with echo off; its own line end is not echoed, so
// the line is ended here.
LineRead ReadAtPrompt(SecretSource& in, SecretText& password) {
    LineRead read = LineRead::EndedBefore;
    {
        // Echo is off before the prompt shows, so nothing typed in reply to it appears. The inner
        // block ends this object's life, and so brings echo back, before the line end is written.
        const SilentTerminal silent;
        std::cerr << "Password: " << std::flush;
        read = ReadLine(in, password);
    }
    std::cerr << '\n';
    return read;
}

// The name of what was read from, for a message. Not the file's path: a word
// of the command line, where a password may have been typed by mistake.
std::string Where(PasswordSource source) {
    switch (source) {
        case PasswordSource::Stdin:
            return "stdin";
        case PasswordSource::File:
            return "the file";
        case PasswordSource::Terminal:
            break;
    }
    return "the terminal";
}

// Nothing when the password is acceptable, otherwise the reason without the source's name, which
// ReadPassword puts in front. The checks run in order: the read itself, a full buffer, a NUL byte,
// the conversion, then the length.
std::optional<std::string> Refusal(PasswordSource source, LineRead read, const SecretSource& from,
                                   SecretText& password) {
    switch (read) {
        case LineRead::Failed:
            return "cannot read " + Where(source) + ": " + from.Failure();
        case LineRead::EndedBefore:
            return Where(source) +
                   " ended before a line was read; an empty password is given as an empty line.";
        case LineRead::Line:
            break;
    }
    // This must come before the conversion: the cut may fall inside a UTF-8 character, which would
    // then be reported as a character problem instead of a length problem.
    if (password.Full()) {  // cut short: far too long, whatever its characters
        return RefusedLength(ConfigField::Password, password.View());
    }
    if (password.View().find('\0') != std::string_view::npos) {
        return "the password holds a NUL byte, which cannot be typed into its field.";
    }
    if (!password.ConvertToCodePage()) {
        return OutsideCodePageMessage();
    }
    // Measured after the conversion, since a character of several UTF-8 bytes may take fewer in
    // the code page.
    return RefusedLength(ConfigField::Password, password.View());
}

}  // namespace

std::string_view PasswordSourceName(PasswordSource source) {
    switch (source) {
        case PasswordSource::Stdin:
            return "--password-stdin";
        case PasswordSource::File:
            return "--password-file";
        case PasswordSource::Terminal:
            break;
    }
    return "password";
}

std::optional<std::string> ReadPassword(const PasswordChoice& choice, SecretSource& in,
                                        SecretText& password) {
    password.Wipe();
    std::optional<std::string> refused;
    switch (choice.source) {
        case PasswordSource::Stdin:
            // The source goes in by reference, so Refusal asks it for Failure() only after
            // ReadLine has run, whatever order the arguments are evaluated in.
            refused = Refusal(choice.source, ReadLine(in, password), in, password);
            break;
        case PasswordSource::File: {
            auto file = SecretSource::Open(choice.file);
            if (const auto* why = std::get_if<std::string>(&file)) {
                refused = "cannot read " + Where(choice.source) + ": " + *why;
                break;
            }
            auto& source = std::get<SecretSource>(file);
            refused = Refusal(choice.source, ReadLine(source, password), source, password);
            break;
        }
        case PasswordSource::Terminal:
            if (!StdinIsTerminal()) {
                // This message names both options itself, so it goes out without the prefix; the
                // buffer is already wiped.
                return NO_PASSWORD;
            }
            refused = Refusal(choice.source, ReadAtPrompt(in, password), in, password);
            break;
    }
    if (!refused) {
        return std::nullopt;
    }
    // Wiped only now because Refusal needed the bytes to judge their length.
    password.Wipe();
    return std::string(PasswordSourceName(choice.source)) + ": " + *refused;
}

LineRead ReadLine(SecretSource& in, SecretText& line) {
    line.Wipe();
    char byte = 0;
    SecretSource::Read read = SecretSource::Read::End;
    bool any = false;
    // Full() is tested first, so no byte is taken from the source that the buffer could not hold.
    // The line end is consumed but not stored: "ab\n" takes three reads and leaves two bytes.
    while (!line.Full() && (read = in.Next(byte)) == SecretSource::Read::Byte) {
        any = true;
        if (byte == '\n') {
            break;
        }
        line.Append(byte);
    }
    // This local held the last byte read, which may belong to the password.
    byte = 0;
    // A failure discards even a partly read line, while End after some bytes counts as a line. A
    // lone "\n" sets `any` too, which is how an empty password differs from no input.
    if (read == SecretSource::Read::Failed || !any) {
        line.Wipe();
        return read == SecretSource::Read::Failed ? LineRead::Failed : LineRead::EndedBefore;
    }
    // Only one "\r" goes, so "ab\r\r\n" keeps its first.
    if (line.View().ends_with('\r')) {
        line.DropLast();
    }
    return LineRead::Line;
}

}  // namespace fernwick
