#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands/ExitStatus.h"
#include "cli/console/PasswordInput.h"
#include "cli/options/ConfigInput.h"
#include "cli/options/InterfaceOptions.h"
#include "cli/output/OutputFormat.h"
#include "protocol/DeviceRecord.h"
#include "protocol/TextCodePage.h"

namespace fernwick {

// What both commands take: how they print, which interfaces they send by,
// whether an exchange without answer is explained on stderr, and the code
// page of the devices' texts and the password.
struct ReportOptions {
    OutputFormat format = OutputFormat::Transcript;  // configure: no table
    InterfaceOptions interfaces;
    bool quiet = false;
    CodePage codePage = HostCodePage();

    friend bool operator==(const ReportOptions&, const ReportOptions&) = default;
};

// `fernwick search [options]`
struct SearchCommand {
    ReportOptions report;

    friend bool operator==(const SearchCommand&, const SearchCommand&) = default;
};

// `fernwick configure MAC [options]`
struct ConfigureCommand {
    MacAddress mac{};
    std::vector<FieldInput> inputs;  // the field options given, in FieldOptions order
    PasswordChoice password;
    ReportOptions report;

    friend bool operator==(const ConfigureCommand&, const ConfigureCommand&) = default;
};

// `fernwick apply PLAN [options]`
struct ApplyCommand {
    std::string plan;  // the plan file's name, UTF-8
    bool dryRun = false;
    std::optional<std::string> restore;  // --restore FILE; else a name of the program's own
    std::vector<FieldInput> user;        // --user as configure types it, or nothing
    PasswordChoice password;
    int checkWaitSeconds = DEFAULT_CHECK_WAIT_SECONDS;
    ReportOptions report;  // Transcript is --format text

    static constexpr int DEFAULT_CHECK_WAIT_SECONDS = 30;
    static constexpr int MAX_CHECK_WAIT_SECONDS = 3600;

    friend bool operator==(const ApplyCommand&, const ApplyCommand&) = default;
};

// The command asked for. Or the exit status when the command line asked for
// the help or the version, printed on `out` (EXIT_OK), or was refused, with
// its message on `err` (EXIT_USAGE).
using CommandLine = std::variant<SearchCommand, ConfigureCommand, ApplyCommand, ExitStatus>;

CommandLine ParseCommandLine(int argc, const char* const argv[], std::ostream& out,
                             std::ostream& err);

}  // namespace fernwick
