#include "desktop/startup/LocatorOptions.h"

#include <string_view>

#include "protocol/TextCodePage.h"
#include "protocol/Utf8.h"

namespace fernwick {
namespace {

constexpr std::string_view INTERFACE = "--interface";
constexpr std::string_view ALL_INTERFACES = "--all-interfaces";
constexpr std::string_view CODE_PAGE = "--code-page";

std::string Refusal(const std::string& why) {
    return why + "\n" + LOCATOR_USAGE;
}

// The value of `option` at `arguments[i]`: the word after it, or what follows
// its '='; `i` is left on the last word taken. Nothing when the word is not
// the option; an empty value when it has none. A next word that begins with
// "--" is the next option, as in the command line tool, not this one's value.
std::optional<std::string> ValueOf(std::string_view option,
                                   const std::vector<std::string>& arguments, std::size_t& i) {
    const std::string_view word = arguments[i];
    if (word == option) {
        const bool given = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--");
        return given ? arguments[++i] : std::string();
    }
    if (word.size() > option.size() && word.starts_with(option) && word[option.size()] == '=') {
        return std::string(word.substr(option.size() + 1));
    }
    return std::nullopt;
}

}  // namespace

std::variant<LocatorOptions, std::string> ParseLocatorOptions(
    const std::vector<std::string>& arguments) {
    InterfaceChoice choice;
    bool chosen = false;
    LocatorOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == ALL_INTERFACES) {
            choice.all = true;
            chosen = true;
        } else if (const auto name = ValueOf(INTERFACE, arguments, i)) {
            if (name->empty()) {
                return Refusal("--interface needs the name of an interface.");
            }
            choice.names.push_back(*name);
            chosen = true;
        } else if (const auto number = ValueOf(CODE_PAGE, arguments, i)) {
            if (options.codePage) {
                return Refusal("--code-page is given twice.");
            }
            options.codePage = ParseCodePage(*number);
            if (!options.codePage) {
                return Refusal("--code-page takes " + std::string(CODE_PAGES_TAKEN) + ".");
            }
        } else {
            return Refusal("Unknown argument: " + EscapeUtf8Controls(arguments[i]) + ".");
        }
    }
    if (choice.all && !choice.names.empty()) {
        return Refusal("--interface and --all-interfaces exclude each other.");
    }
    if (chosen) {
        options.searchOn = std::move(choice);
    }
    return options;
}

}  // namespace fernwick
