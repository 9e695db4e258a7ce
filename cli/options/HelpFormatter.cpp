#include "cli/options/HelpFormatter.h"

#include <sstream>

#include "cli/options/HelpText.h"

namespace fernwick {
namespace {

// CLI11 ends each of these texts in "\n", which stays.
std::string Wrapped(const std::string& text, std::size_t width) {
    if (text.empty()) {
        return text;
    }
    const bool lineEnd = text.back() == '\n';
    const std::string body = lineEnd ? text.substr(0, text.size() - 1) : text;
    return WrapParagraphs(body, width) + (lineEnd ? "\n" : "");
}

}  // namespace

std::string HelpFormatter::make_description(const CLI::App* app) const {
    return Wrapped(CLI::Formatter::make_description(app), HELP_COLUMNS);
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
    return Wrapped(CLI::Formatter::make_footer(app), HELP_COLUMNS);
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const {
    std::stringstream out;
    CLI::detail::format_help(out, sub->get_display_name(true),
                             Wrapped(sub->get_description(), HELP_COLUMNS - get_column_width()),
                             get_column_width());
    return out.str();
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
    return Wrapped(CLI::Formatter::make_option_desc(option), HELP_COLUMNS - get_column_width());
}

}  // namespace fernwick
