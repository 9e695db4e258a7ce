#include "desktop/searchon/LocatorOptions.h"

#include "protocol/Windows1252.h"

namespace fernwick {
namespace {

constexpr char INTERFACE[] = "--interface";
constexpr char ALL_INTERFACES[] = "--all-interfaces";

std::string Refusal(const std::string& why) {
    return why + "\n" + LOCATOR_USAGE;
}

}  // namespace

std::variant<LocatorOptions, std::string> ParseLocatorOptions(
    const std::vector<std::string>& arguments) {
    InterfaceChoice choice;
    bool given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == ALL_INTERFACES) {
            choice.all = true;
        } else if (word == INTERFACE) {
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                return Refusal("--interface needs the name of an interface.");
            }
            choice.names.push_back(arguments[++i]);
        } else if (word.starts_with(std::string(INTERFACE) + "=")) {
            const std::string name = word.substr(sizeof INTERFACE);
            if (name.empty()) {
                return Refusal("--interface needs the name of an interface.");
            }
            choice.names.push_back(name);
        } else {
            return Refusal("Unknown argument: " + EscapeUtf8Controls(word) + ".");
        }
        given = true;
    }
    if (choice.all && !choice.names.empty()) {
        return Refusal("--interface and --all-interfaces exclude each other.");
    }
    LocatorOptions options;
    if (given) {
        options.searchOn = std::move(choice);
    }
    return options;
}

}  // namespace fernwick
