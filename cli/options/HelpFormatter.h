#pragma once

#include <CLI/CLI.hpp>

namespace fernwick {

// CLI11's help with every paragraph wrapped to HELP_COLUMNS (WrapParagraphs):
// the descriptions, the footers, and the texts beside the options and the
// commands, whose lines go on under their column.
class HelpFormatter final : public CLI::Formatter {
  public:
    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;
    std::string make_subcommand(const CLI::App* sub) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
};

}  // namespace fernwick
