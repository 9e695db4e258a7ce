/*
 * Turns the arguments into a search command, a configure command, or an exit status when there is
 * nothing to run. The options are first bound to local variables, which CLI11 fills through
 * references during app.parse. The command returned is put together from them only after that, so
 * each bound variable has to stay in place, neither moved nor resized, until the parse is over.
 * Mistakes the parser can see, such as a malformed MAC or two options that exclude each other, end
 * in the catch block; the texts for the device's fields are passed on unchecked.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include "cli/FieldOptions.h"
#include "protocol/MacText.h"
#include "res/Version.h"

namespace fernwick {
namespace {

constexpr const char* DESCRIPTION =
    "Finds the Fernwick devices on the local network segment and sets their network "
    "parameters. Every message is a UDP broadcast to port 9999; a search listens for "
    "answers for five seconds.";

// The numbers are written out by hand, so a change to the exit statuses has to be made here too.
constexpr const char* EXIT_STATUSES =
    "Exit status: 0 a device answered the search, or took the configuration; 1 no device "
    "answered the search; 2 a usage or input error, the configuration was not sent; 3 the "
    "device refused the password; 4 no answer to the configuration.";

constexpr const char* CONFIGURE_DESCRIPTION =
    "Searches, then configures the device with the MAC (such as 00:1A:2B:3C:4D:5E or "
    "00-1a-2b-3c-4d-5e), starting from the parameters it answered with and changing only "
    "those given. They are checked as the configuration dialog checks them, before anything "
    "is sent. Texts are UTF-8, of the characters that Windows-1252 has.";

constexpr const char* CONFIGURE_FOOTER =
    "The user name field of the configuration dialog opens empty: without --user the user "
    "name sent is empty. The password is read from --password-file or, with "
    "--password-stdin, from stdin, else asked for on the terminal; it is never taken from "
    "the command line.";

// The limit is appended here, so a field without one shows its help text unchanged; a limit of 16
// would add " (at most 16 characters)".
std::string Help(const FieldOption& option) {
    std::string help(option.help);
    if (const auto limit = TypingLimit(option.field)) {
        help += " (at most " + std::to_string(*limit) + " characters)";
    }
    return help;
}

// CLI11 takes an empty string from a validator as acceptance and anything else as the error to
// show. The parsed MAC is dropped here; ParseCommandLine parses the same text again.
CLI::Validator MacText() {
    return CLI::Validator(
        [](std::string& text) {
            return ParseMac(text)
                       ? std::string()
                       : "six two-digit hexadecimal numbers joined by ':' or '-' expected";
        },
        "MAC");
}

// The options that say how a command reports and which interfaces it sends
// by, given to both commands.
constexpr const char* INTERFACE_HELP =
    "send by the interface NAME (such as eth0) instead of the one the routing chooses, and "
    "read the replies that come by it; may be given more than once";
constexpr const char* ALL_INTERFACES_HELP =
    "send by every IPv4 interface that is up, except loopback; a device heard on two is "
    "listed once";
constexpr const char* QUIET_HELP =
    "do not explain on stderr why nothing answered; the output and the exit status stay "
    "the same";
constexpr const char* FORMAT_HELP =
    "what stdout carries: the transcript (the default), a table with one line per device, or "
    "one JSON document";
constexpr const char* SEARCH_JSON_HELP =
    "the same as --format json: the devices found as one JSON document";
constexpr const char* CONFIGURE_JSON_HELP =
    "instead of the transcripts, one JSON document with the outcome (accepted, negotiated and "
    "accepted, refused, no answer, negotiation incomplete) and the device's record as sent";

void AddReportOptions(CLI::App* command, ReportOptions& report) {
    // An option bound to a list would otherwise take every plain argument after it: in "configure
    // --interface eth0 00:1A:2B:3C:4D:5E" the MAC would be read as a second interface. With one
    // value per occurrence, several interfaces need the option repeated.
    CLI::Option* named = command->add_option("--interface", report.interfaces.names, INTERFACE_HELP)
                             ->type_name("NAME")
                             ->allow_extra_args(false);
    CLI::Option* all =
        command->add_flag("--all-interfaces", report.interfaces.all, ALL_INTERFACES_HELP);
    // The exclusion works both ways, so declaring it on one of the two options is enough.
    named->excludes(all);
    command->add_flag("--quiet", report.quiet, QUIET_HELP);
}

// --format NAME and --json, its older spelling; the format chosen once parsed.
class SearchFormat {
  public:
    explicit SearchFormat(CLI::App* search) {
        // The empty description keeps the help from listing the three names twice, once from the
        // check and once from the type name.
        CLI::Option* format =
            search->add_option("--format", m_name, FORMAT_HELP)
                ->check(CLI::IsMember({"transcript", "table", "json"}).description(""))
                ->type_name("transcript|table|json");
        search->add_flag("--json", m_json, SEARCH_JSON_HELP)->excludes(format);
    }

    // Meaningful only after the parse. Without --format the name is empty and falls through to the
    // transcript, as "transcript" itself does. --json and --format cannot both be set here, since
    // the parser refuses the pair.
    OutputFormat Chosen() const {
        if (m_json || m_name == "json") {
            return OutputFormat::Json;
        }
        return m_name == "table" ? OutputFormat::Table : OutputFormat::Transcript;
    }

  private:
    std::string m_name;
    bool m_json = false;
};

}  // namespace

// Help, version and error texts are written to `out` or `err` here; the caller only has to pass on
// the status.
CommandLine ParseCommandLine(int argc, const char* const argv[], std::ostream& out,
                             std::ostream& err) {
    CLI::App app(DESCRIPTION, "fernwick");
    app.set_version_flag("--version", std::string("fernwick ") + version::TEXT);
    app.footer(EXIT_STATUSES);
    // Exactly one subcommand, so after a successful parse "not search" means configure.
    app.require_subcommand(1);

    SearchCommand search;
    CLI::App* searchApp = app.add_subcommand("search", "Lists the devices that answer a search.");
    SearchFormat searchFormat(searchApp);
    AddReportOptions(searchApp, search.report);

    CLI::App* configureApp = app.add_subcommand("configure", CONFIGURE_DESCRIPTION);
    configureApp->footer(CONFIGURE_FOOTER);
    std::string macText;
    configureApp->add_option("MAC", macText, "the device's MAC")
        ->required()
        ->check(MacText())
        ->type_name("MAC");
    const auto fieldOptions = FieldOptions();
    // Both lists run parallel to fieldOptions by index. They get their full size before the loop
    // because each option keeps a reference to its element of `values`; growing the list while
    // binding would leave those references dangling.
    std::vector<std::string> values(fieldOptions.size());
    std::vector<CLI::Option*> given(fieldOptions.size());
    for (std::size_t i = 0; i < fieldOptions.size(); ++i) {
        given[i] =
            configureApp
                ->add_option(std::string(fieldOptions[i].name), values[i], Help(fieldOptions[i]))
                ->type_name(std::string(fieldOptions[i].value));
    }
    bool passwordStdin = false;
    std::string passwordFile;
    CLI::Option* fromStdin = configureApp->add_flag(
        "--password-stdin", passwordStdin, "read the password from the first line of stdin");
    CLI::Option* fromFile = configureApp
                                ->add_option("--password-file", passwordFile,
                                             "read the password from the first line of FILE")
                                ->type_name("FILE");
    fromStdin->excludes(fromFile);
    ConfigureCommand configure;
    bool configureJson = false;
    configureApp->add_flag("--json", configureJson, CONFIGURE_JSON_HELP);
    AddReportOptions(configureApp, configure.report);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version also arrive as exceptions, with status 0. CLI11's various error
        // codes are all folded into EXIT_USAGE, so that they cannot be mistaken for the documented
        // statuses.
        const int status = app.exit(error, out, err);
        return status == 0 ? EXIT_OK : EXIT_USAGE;
    }
    if (searchApp->parsed()) {
        search.report.format = searchFormat.Chosen();
        return search;
    }
    if (configureJson) {
        configure.report.format = OutputFormat::Json;
    }
    // Cannot be empty: MAC is required, and its check has already parsed this same text.
    configure.mac = *ParseMac(macText);
    for (std::size_t i = 0; i < fieldOptions.size(); ++i) {
        // Whether the option was given decides, not whether its text is empty: --location ""
        // clears the field, while leaving the option out keeps it from being touched. The inputs
        // follow the order of fieldOptions, not that of the command line.
        if (given[i]->count() > 0) {
            configure.inputs.push_back(
                {fieldOptions[i].field, std::string(fieldOptions[i].name), values[i]});
        }
    }
    // With neither option the password source keeps its initial value. Counting --password-file,
    // instead of testing its text, keeps an empty file name from passing as "not given".
    if (passwordStdin) {
        configure.password.source = PasswordSource::Stdin;
    } else if (fromFile->count() > 0) {
        configure.password = {PasswordSource::File, passwordFile};
    }
    return configure;
}

}  // namespace fernwick
