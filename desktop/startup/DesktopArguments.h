#pragma once

#include <span>
#include <string>
#include <variant>

#include "protocol/CodePage.h"

namespace fernwick {

// The code page that a desktop program's arguments (the program's name left
// out) choose for the run: `--code-page N` or `--code-page=N`, or none at
// all for the host's. Anything else is refused with a message that repeats
// no argument.
std::variant<CodePage, std::string> CodePageOfArguments(std::span<const std::string> arguments);

}  // namespace fernwick
