#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Whole files by a name given in UTF-8, as the command line gives it, on
// every system: the plan apply reads and the restore file it writes.
namespace fernwick {

// The bytes of the file, or why it cannot be read, in the system's words.
std::variant<std::string, std::string> ReadWholeFile(std::string_view name);

// Writes `text` as the whole file, replacing any it had; why not, or nothing.
std::optional<std::string> WriteWholeFile(std::string_view name, std::string_view text);

}  // namespace fernwick
