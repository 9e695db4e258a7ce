#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/InterfaceChoice.h"
#include "protocol/CodePage.h"

namespace fernwick {

inline constexpr char LOCATOR_USAGE[] =
    "Usage: fernwick-locator [--interface NAME]... [--all-interfaces] [--code-page N]";

// The command line of the desktop program, each choice for this run only:
// the interfaces to search on, in place of the kept choice, and the code
// page of the devices' texts, in place of the host's.
struct LocatorOptions {
    std::optional<InterfaceChoice> searchOn;
    std::optional<CodePage> codePage;

    friend bool operator==(const LocatorOptions&, const LocatorOptions&) = default;
};

// `arguments` are those after the program's name, in UTF-8: --interface NAME
// (or --interface=NAME), any number of times, or --all-interfaces; and
// --code-page N (or --code-page=N) once. Else the refusal, which names the
// word at fault, escaped, only when it is no option's value, and ends with
// LOCATOR_USAGE.
std::variant<LocatorOptions, std::string> ParseLocatorOptions(
    const std::vector<std::string>& arguments);

}  // namespace fernwick
