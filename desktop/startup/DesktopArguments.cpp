#include "desktop/startup/DesktopArguments.h"

#include <optional>
#include <string_view>

#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

constexpr std::string_view OPTION = "--code-page";

std::string Refusal() {
    return "fernwick-locator takes no argument but --code-page N, with N " +
           std::string(CODE_PAGES_TAKEN) + ".";
}

// The number's text of `--code-page N` or `--code-page=N`, or nothing.
std::optional<std::string_view> NumberGiven(std::span<const std::string> arguments) {
    const std::string_view first = arguments[0];
    if (arguments.size() == 2 && first == OPTION) {
        return arguments[1];
    }
    if (arguments.size() == 1 && first.starts_with(OPTION) && first.size() > OPTION.size() &&
        first[OPTION.size()] == '=') {
        return first.substr(OPTION.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

std::variant<CodePage, std::string> CodePageOfArguments(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        return HostCodePage();
    }
    const auto number = NumberGiven(arguments);
    const auto page = number ? ParseCodePage(*number) : std::nullopt;
    if (!page) {
        return Refusal();
    }
    return *page;
}

}  // namespace fernwick
