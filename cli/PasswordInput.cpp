#include "cli/PasswordInput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cli/FieldOptions.h"

namespace fernwick {
namespace {

constexpr const char* NO_PASSWORD =
    "No password given, and no terminal to ask for it on: use --password-stdin or "
    "--password-file.";

}  // namespace

std::variant<FieldInput, std::string> ReadPassword(const PasswordChoice& choice, std::istream& in,
                                                   const TerminalPrompt& prompt) {
    switch (choice.source) {
        case PasswordSource::Stdin:
            return FieldInput{ConfigField::Password, "--password-stdin", FirstLine(in)};
        case PasswordSource::File: {
            // The name is UTF-8; as a path it opens on Windows too, where a
            // narrow name would be taken in the ANSI code page.
            const std::u8string name(choice.file.begin(), choice.file.end());
            std::ifstream file{std::filesystem::path(name)};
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

}  // namespace fernwick
