#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/InterfaceChoice.h"

namespace fernwick {

inline constexpr char LOCATOR_USAGE[] =
    "Usage: fernwick-locator [--interface NAME]... [--all-interfaces]";

// The command line of the desktop program: the interfaces to search on for
// this run only, in place of the kept choice.
struct LocatorOptions {
    std::optional<InterfaceChoice> searchOn;

    friend bool operator==(const LocatorOptions&, const LocatorOptions&) = default;
};

// `arguments` are those after the program's name, in UTF-8: --interface NAME
// (or --interface=NAME), any number of times, or --all-interfaces. Else the
// refusal, which names the word at fault and ends with LOCATOR_USAGE.
std::variant<LocatorOptions, std::string> ParseLocatorOptions(
    const std::vector<std::string>& arguments);

}  // namespace fernwick
