/*
 * Turns the words of the command line into one typed command, or prints the help or a refusal and
 * gives an exit status instead. ParseCommandLine declares the commands, each binding its options
 * to a plain struct that CLI11 fills during the parse. CheckWords goes over the raw words first,
 * so that CLI11's own messages, which may quote them, are not shown; what CLI11 still refuses is
 * reworded by Refusal. Only after a successful parse do Search, Configure and Apply read the
 * structs, since their Chosen calls and dereferences count on the validators having run.
 */
#include "cli/options/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>

#include "cli/options/FieldOptions.h"
#include "cli/options/HelpExamples.h"
#include "cli/options/HelpFormatter.h"
#include "dialogs/ConfigFields.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"
#include "protocol/Utf8.h"
#include "res/Version.h"

namespace fernwick {
namespace {

// ---- The help -----------------------------------------------------------

constexpr const char* DESCRIPTION =
    "Finds the Fernwick devices on the local network segment and sets their network "
    "parameters. Every message is a UDP broadcast to port 9999; a search listens for "
    "answers for five seconds.";

constexpr const char* JSON_ADDRESSES =
    "In the JSON document of search, \"address\" is the address a device's answer came "
    "from, and \"ip_address\" the IP address the device is configured with (which --ip of "
    "configure sets); the two can differ. A device whose MAC came in different answers, as "
    "when another host answers in its name, has \"conflict\" with the addresses heard, and "
    "configure refuses it.";

// The statuses are written out by hand here, in SEARCH_EXIT_STATUSES, in CONFIGURE_EXIT_STATUSES
// and in APPLY_FOOTER. A change to what a status means has to reach each of these texts that
// mentions it.
constexpr const char* EXIT_STATUSES =
    "Exit status: 0 a device answered the search, or took the configuration; 1 no device "
    "answered the search; 2 a usage or input error, nothing was sent; 3 the device refused "
    "the user name or password; 4 no answer to the configuration; 5 the device never ended "
    "the negotiation; 6 all went well but stdout did not take the output (full, closed, or a "
    "pipe no longer read).";

constexpr const char* SEARCH_DESCRIPTION = "Lists the devices that answer a search.";

constexpr const char* SEARCH_CSV =
    "With --format csv, stdout carries RFC 4180 CSV in UTF-8: a header row of the JSON "
    "document's device keys (mac, address, description, location, dhcp, ip_address, "
    "subnet_mask, gateway, dns, http_port, modbus_port, netbios, netbios_name, "
    "domain_name), then one row per device in order of arrival. A text that a spreadsheet "
    "would take for a formula (beginning with =, +, -, @, Tab or CR), one beginning with an "
    "apostrophe, and the empty text are written after an apostrophe, which reading drops. "
    "Incompatible devices are left out, and stderr says how many; a device heard in "
    "different answers is named on stderr.";

constexpr const char* SEARCH_EXIT_STATUSES =
    "Exit status: 0 a device answered; 1 no device answered; 2 a usage error; 6 devices "
    "answered but stdout did not take the output (full, closed, or a pipe no longer read).";

constexpr const char* CONFIGURE_DESCRIPTION = "Configures the device with the MAC.";

constexpr const char* CONFIGURE_FIELDS =
    "The MAC is six two-digit hexadecimal numbers joined by ':' or '-', such as "
    "00:1A:2B:3C:4D:5E or 00-1a-2b-3c-4d-5e.\n\n"
    "A search comes first. The device's parameters are those it answered with, and only "
    "the options given change them. Each option is checked by the rules of its field "
    "before anything is sent. Texts are UTF-8, of the characters that the code page has "
    "(see --code-page). "
    "The NetBios and domain names are sent upper-cased, the device's own too.";

// Followed by the lines of HELP_EXAMPLES.emptyPasswordCommands.
constexpr const char* CONFIGURE_PASSWORD =
    "The user name is empty unless --user gives it. The password is never taken from the "
    "command line, where an option that looks like one (-p, or a name that begins with pass "
    "or pw, or holds passw or secret) is refused unseen: it is the first line of "
    "--password-file FILE or, with --password-stdin, of stdin; without either it is asked "
    "for on the terminal. An empty or closed input is refused. An empty password is an "
    "empty line: Enter at the prompt, or on stdin as below.";

constexpr const char* CONFIGURE_EXIT_STATUSES =
    "Exit status: 0 the device took the configuration; 2 a usage or input error, or no "
    "device with the MAC answered: nothing was sent; 3 the device refused the user name "
    "or password; 4 no answer to the configuration; 5 the device never ended the "
    "negotiation; 6 the device took it but stdout did not take the output (full, closed, "
    "or a pipe no longer read).";

// CONFIGURE_PASSWORD closes with "as below", so the example commands have to follow it directly,
// after a single line break; the other parts are set apart by blank lines.
std::string ConfigureFooter() {
    return std::string(CONFIGURE_FIELDS) + "\n\n" + CONFIGURE_PASSWORD + "\n" +
           std::string(HELP_EXAMPLES.emptyPasswordCommands) + "\n\n" + CONFIGURE_EXIT_STATUSES;
}

constexpr const char* APPLY_DESCRIPTION =
    "Configures the devices of a plan, as search --format csv or --format json wrote it.";

constexpr const char* APPLY_FOOTER =
    "The plan is a CSV file with a header row of any of the columns of search --format csv, "
    "mac among them, or the JSON document of search. An empty cell keeps the device's value; "
    "address and description are the device's own: a change there is reported, never sent.\n\n"
    "Before anything is sent: every cell is checked by the rules of its field and each MAC "
    "may come once; the password is read (not for a dry run), one for every device, as "
    "configure reads it; a "
    "search of five seconds finds the devices; and the segment is checked: no new IP address "
    "planned for two devices, held by another device that keeps it, or held by any host on "
    "the link (asked of the link where the address lies on one of this PC's), no gateway "
    "outside the device's subnet, no address that is its subnet's network or broadcast "
    "address. Any problem is listed, and nothing is sent.\n\n"
    "Then the devices as they were are written to the restore file, in the plan's format, "
    "without the password: apply it to put them back. The devices that differ from the plan "
    "are configured, several at once; those that match get nothing. A search then checks "
    "every field sent, until every configured device has answered or --check-wait has "
    "passed.\n\n"
    "The report has one line per device (text, table) or one JSON document {\"devices\": "
    "[{\"mac\", \"outcome\", \"answer\", \"changes\"}]}: the outcome is verified, "
    "unchanged, refused, negotiation incomplete, or not verified and why; the answer is "
    "what the configuration got, as configure --json says it.\n\n"
    "Exit status: 0 every device verified or unchanged; 2 the plan was refused, nothing was "
    "sent; 3 a device refused the user name or password; 4 a device is not verified; 5 a "
    "negotiation did not complete; 6 all went well but stdout did not take the output.";

constexpr const char* DRY_RUN_HELP =
    "check the plan and the segment and show each field that would change, from and to; "
    "nothing is sent";
constexpr const char* RESTORE_HELP =
    "write the devices as they were to FILE, instead of a name of the program's own";
constexpr const char* APPLY_FORMAT_HELP =
    "what stdout carries: one line per device (text, the default), a table, or one JSON "
    "document";
constexpr const char* APPLY_USER_HELP =
    "user name for the change of every device, as configure takes it (at most 32 characters); "
    "empty when not given";
constexpr const char* CHECK_WAIT_HELP =
    "how long the check after the configurations waits for every configured device, which "
    "may be restarting (30 by default)";

// Joins the label, the note if there is one, and the typing limit. A limit of 32 on a field that
// is no port adds " (at most 32 characters)".
std::string Help(const FieldOption& option) {
    std::string help(option.label);
    if (!option.note.empty()) {
        help += ", ";
        help += option.note;
    }
    // A port field's limit is the toolkit's buffer, not worth a word here.
    const bool port =
        option.field == ConfigField::HttpPort || option.field == ConfigField::ModbusPort;
    if (const auto limit = TypingLimit(option.field); limit && !port) {
        help += " (at most " + std::to_string(*limit) + " characters)";
    }
    return help;
}

// ---- Usage errors -------------------------------------------------------
//
// Each names what was wrong, says what is accepted and points to the help.
// Apart from an unknown command or option, shown with its control characters
// escaped, no word of the command line is repeated: any of them may be a
// password typed in the wrong place. An option is named by its own name.

constexpr const char* COMMANDS = "the commands are search, configure and apply";

// CheckWords gives this answer whatever the command, and points to the help of configure, where
// the password rules are told in full.
constexpr const char* PASSWORD_REFUSED =
    "A password is never taken from the command line, where other users and logs can see "
    "it: give it with --password-stdin, with --password-file FILE, or at the prompt.";

// The names stand in several places: here for the help, in the next constant for refusals, in
// ApplyFormatName for the check and in Apply for the mapping. A new format has to be added to each
// of them, and to APPLY_FORMAT_HELP.
constexpr const char* APPLY_FORMAT_NAMES = "text|table|json";
constexpr const char* APPLY_FORMATS_EXPECTED = "text, table or json";
constexpr const char* CHECK_WAIT_EXPECTED = "a whole number of seconds from 0 to 3600";

// Shared by the validator and by both MAC refusals, so that a missing and a malformed MAC are
// explained in the same words.
constexpr const char* MAC_EXPECTED =
    "six two-digit hexadecimal numbers joined by ':' or '-', such as 00:1A:2B:3C:4D:5E";

constexpr const char* FORMAT_NAMES = "transcript|table|json|csv";
constexpr const char* FORMATS_EXPECTED = "transcript, table, json or csv";

// The sentence starts with a space because callers append it straight after a full stop. The root
// app has no parent and no command name to show; for search the result is " See fernwick search
// --help."
std::string SeeHelp(const CLI::App& app) {
    const CLI::App* parent = app.get_parent();
    return parent == nullptr ? " See fernwick --help."
                             : " See fernwick " + app.get_name() + " --help.";
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of non-ASCII UTF-8 are where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Whether `arg` looks like a password given on the command line, as an option
// of its own: a short option -p or -P, with its value attached or not; or a
// long option whose name (before any '=', case aside) begins with "pass" or
// "pw", or holds "passw" or "secret". --password-file and --password-stdin
// are this program's own, though --password-stdin takes no value.
bool LooksLikePassword(std::string_view arg) {
    if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
        // One dash and a p are enough, whatever follows: -p, -psesame and -print are all refused.
        // A lone "-" is too short for this test and is let through by the next one.
        return arg[1] == 'p' || arg[1] == 'P';
    }
    if (!arg.starts_with("--")) {
        return false;
    }
    // For --PassWord=x the '=' is at 10, so 8 characters are taken and the name is "password".
    // Without an '=' the count is npos - 2, still larger than any argument, and the name runs to
    // the end.
    const std::string name = Lower(arg.substr(2, arg.find('=') - 2));
    // --password-file passes with or without an attached value. --password-stdin passes only as
    // the exact word: with "=something" attached it falls through to the tests below and is
    // refused as a password, without the value being repeated.
    if (name == "password-file" || arg == "--password-stdin") {
        return false;
    }
    return name.starts_with("pass") || name.starts_with("pw") ||
           name.find("passw") != std::string::npos || name.find("secret") != std::string::npos;
}

// The options of which a command takes one at most, and why.
struct Exclusive {
    const char* one;
    const char* other;
    const char* why;
};
// One table serves every command. A command lacks some of these options, and CheckWords then finds
// nothing to match, so a pair counts only where both of its options exist.
constexpr Exclusive EXCLUSIVE[] = {
    {"--password-stdin", "--password-file", "the password comes from one of them"},
    {"--interface", "--all-interfaces", "the interfaces are named, or all of them are taken"},
    {"--format", "--json", "--json is --format json"},
};

// Builds the list shown when an option is unknown, from the options the command really has, so a
// new option appears in it without further work. Positionals such as MAC and PLAN are left out, as
// they are not typed by name.
std::string OptionList(const CLI::App& app) {
    std::string list;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_positional()) {
            continue;
        }
        list += list.empty() ? "" : ", ";
        list += option->get_name();
    }
    return list;
}

// The refusal of `arg`, an option of `app` with any value attached, when its
// value is missing or it takes none. Each names the option by its own name.
// `next` is the word after it, if any, which it may take as its value.
std::optional<std::string> CheckValue(const CLI::App& app, const CLI::Option& option,
                                      std::string_view arg, const std::string* next) {
    const std::size_t equals = arg.find('=');
    // Flags expect no items at the least, options with a value expect one or more; this is how the
    // two are told apart without a list of names.
    const bool takesValue = option.get_items_expected_min() > 0;
    if (!takesValue) {
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        return option.get_name() + " takes no value." + SeeHelp(app);
    }
    // A following word that begins with "--" is taken for the next option, not for the value. An
    // empty word does count as a value, so an option can be given an empty text as a separate
    // word. With an '=', as in --user=, the sign at 6 is the last of 7 characters and the value is
    // missing.
    const bool missing = equals == std::string_view::npos
                             ? next == nullptr || next->starts_with("--")
                             : equals + 1 == arg.size();
    if (missing) {
        return option.get_name() + " needs a value: " + option.get_type_name() + "." + SeeHelp(app);
    }
    return std::nullopt;
}

// The checks that need no more than the words of the command line, made
// before CLI11 reads it, which would repeat words in its messages: a password,
// the command, the options' names, their values and repeats. The refusal, or
// nothing.
std::optional<std::string> CheckWords(const std::vector<std::string>& args, CLI::App& app) {
    // Every word is looked at, values and words after "--" included, and before any other check,
    // since the later refusals name options and commands as typed. The price is that a value such
    // as -pat is refused as well.
    for (const std::string& arg : args) {
        if (LooksLikePassword(arg)) {
            return std::string(PASSWORD_REFUSED) + " See fernwick configure --help.";
        }
    }
    std::size_t at = 0;
    // Takes the words in front of the command, which belong to the root app. The loop stops at the
    // first word without a dash, so at stays 0 when the command comes first.
    for (; at < args.size() && args[at].starts_with('-'); ++at) {
        // Only the part before '=' is looked up and shown; an attached value never reaches the
        // message.
        const std::string name = args[at].substr(0, args[at].find('='));
        const CLI::Option* option = app.get_option_no_throw(name);
        if (option == nullptr) {
            return "Unknown option " + EscapeUtf8Controls(name) +
                   ": before its command, fernwick takes --help and --version; " + COMMANDS + "." +
                   SeeHelp(app);
        }
        // No next word is passed because the root's options, the help and the version, are flags
        // and take none.
        if (auto refusal = CheckValue(app, *option, args[at], nullptr)) {
            return refusal;
        }
    }
    if (at != 0) {
        return std::nullopt;  // the help or the version, which CLI11 prints
    }
    if (args.empty()) {
        return std::string("No command given: ") + COMMANDS + "." + SeeHelp(app);
    }
    // From here on the first word exists and has no dash. It must equal a command's name exactly;
    // abbreviations and other cases are not matched.
    const auto commands =
        app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == args[0]; });
    if (commands.empty()) {
        return "Unknown command \"" + EscapeUtf8Controls(args[0]) + "\": " + COMMANDS + "." +
               SeeHelp(app);
    }
    CLI::App* command = commands.front();
    // Holds the options themselves, not the words typed, so that two spellings of one option count
    // as the same.
    std::set<const CLI::Option*> given;
    // Starts after the command and stops at "--", behind which CLI11 takes each word as a
    // positional, even one with a dash.
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
        const std::string& arg = args[i];
        // Words that are no option are skipped without a message. Too many of them, or a malformed
        // MAC, are left to CLI11 and come back through Refusal.
        if (!arg.starts_with('-') || arg == "-") {
            continue;
        }
        const std::string name = arg.substr(0, arg.find('='));
        const CLI::Option* option = command->get_option_no_throw(name);
        if (option == nullptr) {
            return "Unknown option " + EscapeUtf8Controls(name) + " for " + command->get_name() +
                   ", which takes " + OptionList(*command) + "." + SeeHelp(*command);
        }
        const bool repeatable = option->get_expected_max() > 1;  // --interface
        // The insertion has to come first in the condition: it also records a repeatable option,
        // which the check of exclusive pairs below needs to know of.
        if (!given.insert(option).second && !repeatable) {
            return option->get_name() + " is given twice: give each option once." +
                   SeeHelp(*command);
        }
        const std::string* next = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (auto refusal = CheckValue(*command, *option, arg, next)) {
            return refusal;
        }
        // Equal sizes mean that there was no '=', so the value is the next word, which CheckValue
        // has just found to exist. It is stepped over lest it be judged as an option. In "search
        // --format csv --quiet" i goes from 1 past csv at 2 to --quiet at 3.
        if (name.size() == arg.size() && option->get_items_expected_min() > 0) {
            ++i;  // its value
        }
    }
    // For a name the command does not have, the lookup gives a null pointer. The set holds no null
    // pointer, because unknown options were refused in the loop above, so the answer is then
    // false.
    const auto givenByName = [&](const char* name) {
        return given.contains(command->get_option_no_throw(name));
    };
    for (const Exclusive& pair : EXCLUSIVE) {
        if (givenByName(pair.one) && givenByName(pair.other)) {
            return std::string(pair.one) + " and " + pair.other +
                   " exclude each other: " + pair.why + "." + SeeHelp(*command);
        }
    }
    return std::nullopt;
}

// CLI11's refusal of what CheckWords let through, in the same manner: the MAC
// missing or malformed, a format of no such name, words where none are taken.
std::string Refusal(const CLI::ParseError& error, const CLI::App& command) {
    const std::string see = SeeHelp(command);
    // CLI11 begins the message of a missing or refused argument with its name.
    const bool ofTheMac = std::string_view(error.what()).starts_with("MAC");
    if (ofTheMac && dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return "configure needs the device's MAC: " + std::string(MAC_EXPECTED) + "." + see;
    }
    if (ofTheMac && dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return "The MAC given is no MAC, which is " + std::string(MAC_EXPECTED) + "." + see;
    }
    const bool apply = command.get_name() == "apply";
    if (apply && std::string_view(error.what()).starts_with("PLAN")) {
        return "apply needs the plan: the name of a file that search --format csv or --format "
               "json wrote, edited or not." +
               see;
    }
    // Both search and apply have --format but accept different names, so the list shown depends on
    // the command.
    if (std::string_view(error.what()).starts_with("--format") &&
        dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return "--format takes " + std::string(apply ? APPLY_FORMATS_EXPECTED : FORMATS_EXPECTED) +
               "." + see;
    }
    // The type of the error is not tested here: a text that is no number and a number out of range
    // get the same sentence.
    if (std::string_view(error.what()).starts_with("--check-wait")) {
        return "--check-wait takes " + std::string(CHECK_WAIT_EXPECTED) + "." + see;
    }
    if (std::string_view(error.what()).starts_with("--code-page") &&
        dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return "--code-page takes " + std::string(CODE_PAGES_TAKEN) + "." + see;
    }
    // CLI11's own message would list the surplus words. These replies say only how many arguments
    // the command takes.
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        if (command.get_name() == "configure") {
            return "configure takes one argument, the MAC, and no more; the others are not "
                   "shown, in case one is a password." +
                   see;
        }
        if (apply) {
            return "apply takes one argument, the plan, and no more; the others are not shown, "
                   "in case one is a password." +
                   see;
        }
        return command.get_name() + " takes no arguments, only options." + see;
    }
    // Nothing else is left for CLI11 to refuse; should it, its message, which
    // may repeat words of the command line, is not shown.
    return command.get_name() + " cannot take its command line as given." + see;
}

// In a CLI11 validator an empty string accepts the text and any other refuses it. The empty
// description matters too: CLI11 appends a validator's description to the option's type name,
// which the help and CheckValue show.
CLI::Validator MacText() {
    return CLI::Validator(
        [](std::string& text) {
            return ParseMac(text) ? std::string() : std::string(MAC_EXPECTED);
        },
        "");
}

// Accepts exactly what ParseCodePage can read, which is what allows CodePageOption::Chosen to
// dereference the result without a test.
CLI::Validator CodePageNumber() {
    return CLI::Validator(
        [](std::string& text) {
            return ParseCodePage(text) ? std::string() : std::string(CODE_PAGES_TAKEN);
        },
        "");
}

// This check is what keeps a mistyped name from passing as the transcript, since
// SearchFormat::Chosen falls back to that for any name it does not know.
CLI::Validator FormatName() {
    return CLI::Validator(
        [](std::string& name) {
            return name == "transcript" || name == "table" || name == "json" || name == "csv"
                       ? std::string()
                       : std::string(FORMATS_EXPECTED);
        },
        "");
}

// Has its own list because apply offers "text" and neither "transcript" nor "csv".
CLI::Validator ApplyFormatName() {
    return CLI::Validator(
        [](std::string& name) {
            return name == "text" || name == "table" || name == "json"
                       ? std::string()
                       : std::string(APPLY_FORMATS_EXPECTED);
        },
        "");
}

// ---- The commands and their options ------------------------------------

// The options that say how a command reports and which interfaces it sends
// by, given to both commands.
std::string InterfaceHelp() {
    return "send by the interface NAME (such as " + std::string(HELP_EXAMPLES.interfaceName) +
           ") instead of the one the routing chooses, and read the replies that come by it; "
           "may be given more than once";
}
constexpr const char* ALL_INTERFACES_HELP =
    "send by every IPv4 interface that is up, except loopback, in place of --interface; a "
    "device heard on two is listed once";
constexpr const char* CODE_PAGE_HELP =
    "the code page of the devices' texts and of the password, for this run: 874 or 1250 to "
    "1258, the single-byte Windows code pages, such as 1251 for Cyrillic. By default "
    "Windows-1252, or on Windows the system's ANSI code page when it is one of these";
constexpr const char* QUIET_HELP =
    "do not explain on stderr why nothing answered; the output and the exit status stay "
    "the same";
constexpr const char* FORMAT_HELP =
    "what stdout carries: the transcript (the default), a table with one line per device, "
    "one JSON document, or the devices as CSV for a spreadsheet, which apply takes as a plan";
constexpr const char* SEARCH_JSON_HELP =
    "the same as --format json: the devices found as one JSON document";
constexpr const char* CONFIGURE_JSON_HELP =
    "instead of the transcripts, one JSON document with the outcome (accepted, negotiated and "
    "accepted, refused, no answer, negotiation incomplete), the device's record as sent, the "
    "address its answer came from and the answers with its MAC from other addresses, which "
    "are ignored";

// --code-page N; the code page chosen once parsed.
class CodePageOption {
  public:
    // CLI11 keeps a reference to m_number and writes to it during the parse, so this object must
    // stay where it is until then. The app owns the option behind m_option.
    void AddTo(CLI::App* command) {
        m_option = command->add_option("--code-page", m_number, CODE_PAGE_HELP)
                       ->check(CodePageNumber())
                       ->type_name("N");
    }

    // Call it after AddTo and a successful parse: before AddTo, m_option is null. Whether the
    // option was given is asked of CLI11, and only then is the number parsed again, which the
    // validator has already shown to work.
    CodePage Chosen() const {
        return m_option->count() > 0 ? *ParseCodePage(m_number) : HostCodePage();
    }

  private:
    std::string m_number;
    CLI::Option* m_option = nullptr;
};

// That --interface and --all-interfaces exclude each other is CheckWords' to
// say.
void AddReportOptions(CLI::App* command, ReportOptions& report) {
    // The option fills a list, and such an option would by default go on taking words: in
    // "--interface eth0 00:1A:2B:3C:4D:5E" the MAC would become a second interface. With extra
    // arguments off, each --interface takes one name, which is also what CheckWords assumes when
    // it steps over one word.
    command->add_option("--interface", report.interfaces.names, InterfaceHelp())
        ->type_name("NAME")
        ->allow_extra_args(false);
    command->add_flag("--all-interfaces", report.interfaces.all, ALL_INTERFACES_HELP);
    command->add_flag("--quiet", report.quiet, QUIET_HELP);
}

// --format NAME and --json, its older spelling; the format chosen once parsed.
// That they exclude each other is CheckWords' to say.
class SearchFormat {
  public:
    void AddTo(CLI::App* search) {
        search->add_option("--format", m_name, FORMAT_HELP)
            ->check(FormatName())
            ->type_name(FORMAT_NAMES);
        search->add_flag("--json", m_json, SEARCH_JSON_HELP);
    }

    // Either spelling gives JSON. An empty name, when --format was not given, ends as the
    // transcript, as does the name "transcript" itself.
    OutputFormat Chosen() const {
        if (m_json || m_name == "json") {
            return OutputFormat::Json;
        }
        if (m_name == "csv") {
            return OutputFormat::Csv;
        }
        return m_name == "table" ? OutputFormat::Table : OutputFormat::Transcript;
    }

  private:
    std::string m_name;
    bool m_json = false;
};

struct SearchOptions {
    SearchFormat format;
    CodePageOption codePage;
    ReportOptions report;
};

// Binds the parser to the caller's struct, so options must outlive the parse. The returned command
// belongs to app and is used afterwards to ask whether it was the one parsed.
CLI::App* AddSearch(CLI::App& app, SearchOptions& options) {
    CLI::App* command = app.add_subcommand("search", SEARCH_DESCRIPTION);
    command->footer(std::string(JSON_ADDRESSES) + "\n\n" + SEARCH_CSV + "\n\n" +
                    SEARCH_EXIT_STATUSES);
    options.format.AddTo(command);
    AddReportOptions(command, options.report);
    options.codePage.AddTo(command);
    return command;
}

SearchCommand Search(const SearchOptions& options) {
    // The copy brings the interfaces and the quiet flag, which CLI11 wrote directly. The format
    // and the code page are kept in objects of their own and have to be added after it.
    SearchCommand search{options.report};
    search.report.format = options.format.Chosen();
    search.report.codePage = options.codePage.Chosen();
    return search;
}

// --password-stdin and --password-file FILE, the prompt without either; the
// choice once parsed. That they exclude each other is CheckWords' to say.
class PasswordOptions {
  public:
    // Shared by configure and apply, so both offer the same ways to give a password. Only the
    // choice is recorded here; no password is read while parsing.
    void AddTo(CLI::App* command) {
        command->add_flag("--password-stdin", m_stdin,
                          "read the password from the first line of stdin");
        m_fromFile = command
                         ->add_option("--password-file", m_file,
                                      "read the password from the first line of FILE")
                         ->type_name("FILE");
    }

    PasswordChoice Chosen() const {
        if (m_stdin) {
            return {PasswordSource::Stdin, {}};
        }
        // The count is asked, not whether m_file is empty: an empty file name still chooses the
        // file and does not turn into the prompt.
        if (m_fromFile->count() > 0) {
            return {PasswordSource::File, m_file};
        }
        return {};
    }

  private:
    bool m_stdin = false;
    std::string m_file;
    CLI::Option* m_fromFile = nullptr;
};

// values and given run parallel to FieldOptions(): index i means the same field in all three. Both
// are sized at the start because CLI11 holds references to the strings in values, and a vector
// that grew later would move them.
struct ConfigureOptions {
    std::string mac;
    std::vector<std::string> values = std::vector<std::string>(FieldOptions().size());
    std::vector<CLI::Option*> given = std::vector<CLI::Option*>(FieldOptions().size());
    PasswordOptions password;
    bool json = false;
    CodePageOption codePage;
    ReportOptions report;
};

CLI::App* AddConfigure(CLI::App& app, ConfigureOptions& options) {
    CLI::App* command = app.add_subcommand("configure", CONFIGURE_DESCRIPTION);
    command->footer(ConfigureFooter());
    // Without leading dashes the name makes this a positional. CLI11 begins its errors about it
    // with "MAC", which Refusal looks for, so the two have to be renamed together.
    command->add_option("MAC", options.mac, "the device's MAC")
        ->required()
        ->check(MacText())
        ->type_name("");
    const auto fieldOptions = FieldOptions();
    for (std::size_t i = 0; i < fieldOptions.size(); ++i) {
        // No validator is attached to a field's text. It is kept as typed and goes on in the
        // command's inputs, so a bad value is not a parse error.
        options.given[i] = command
                               ->add_option(std::string(fieldOptions[i].name), options.values[i],
                                            Help(fieldOptions[i]))
                               ->type_name(std::string(fieldOptions[i].value));
    }
    options.password.AddTo(command);
    command->add_flag("--json", options.json, CONFIGURE_JSON_HELP);
    AddReportOptions(command, options.report);
    options.codePage.AddTo(command);
    return command;
}

ConfigureCommand Configure(const ConfigureOptions& options) {
    ConfigureCommand configure;
    // The dereference holds because the MAC is required and MacText accepted it with this same
    // ParseMac.
    configure.mac = *ParseMac(options.mac);
    const auto fieldOptions = FieldOptions();
    for (std::size_t i = 0; i < fieldOptions.size(); ++i) {
        // Only options that were given become inputs. One given with an empty text is among them,
        // so that clearing a field differs from leaving it alone.
        if (options.given[i]->count() > 0) {
            configure.inputs.push_back(
                {fieldOptions[i].field, std::string(fieldOptions[i].name), options.values[i]});
        }
    }
    configure.password = options.password.Chosen();
    // Replaces the whole report, so the code page and the format must be set after it or they
    // would be lost.
    configure.report = options.report;
    configure.report.codePage = options.codePage.Chosen();
    if (options.json) {
        configure.report.format = OutputFormat::Json;
    }
    return configure;
}

struct ApplyOptions {
    std::string plan;
    bool dryRun = false;
    std::string restore;
    // Tells whether --restore was given at all, which the string alone cannot; userGiven does the
    // same for --user.
    CLI::Option* restoreGiven = nullptr;
    std::string format;
    std::string user;
    CLI::Option* userGiven = nullptr;
    PasswordOptions password;
    int checkWait = ApplyCommand::DEFAULT_CHECK_WAIT_SECONDS;
    CodePageOption codePage;
    ReportOptions report;
};

CLI::App* AddApply(CLI::App& app, ApplyOptions& options) {
    CLI::App* command = app.add_subcommand("apply", APPLY_DESCRIPTION);
    command->footer(APPLY_FOOTER);
    // As with MAC, Refusal recognizes a missing plan by this name at the start of CLI11's message.
    // Whether the file exists or can be read is not checked while parsing.
    command->add_option("PLAN", options.plan, "the plan file")->required()->type_name("");
    command->add_flag("--dry-run", options.dryRun, DRY_RUN_HELP);
    options.restoreGiven =
        command->add_option("--restore", options.restore, RESTORE_HELP)->type_name("FILE");
    command->add_option("--format", options.format, APPLY_FORMAT_HELP)
        ->check(ApplyFormatName())
        ->type_name(APPLY_FORMAT_NAMES);
    options.userGiven =
        command->add_option("--user", options.user, APPLY_USER_HELP)->type_name("NAME");
    options.password.AddTo(command);
    // The limit and the default come from ApplyCommand, but CHECK_WAIT_EXPECTED and
    // CHECK_WAIT_HELP spell out 3600 and 30, so these change together. The emptied description
    // keeps CLI11 from adding the range to the type name SECONDS.
    command->add_option("--check-wait", options.checkWait, CHECK_WAIT_HELP)
        ->check(CLI::Range(0, ApplyCommand::MAX_CHECK_WAIT_SECONDS).description(""))
        ->type_name("SECONDS");
    AddReportOptions(command, options.report);
    options.codePage.AddTo(command);
    return command;
}

ApplyCommand Apply(const ApplyOptions& options) {
    ApplyCommand apply;
    apply.plan = options.plan;
    apply.dryRun = options.dryRun;
    if (options.restoreGiven->count() > 0) {
        apply.restore = options.restore;
    }
    // The user name travels as a field input together with its option name, in the same form
    // configure uses for its fields. Without --user the list stays empty.
    if (options.userGiven->count() > 0) {
        apply.user.push_back({ConfigField::UserName,
                              std::string(FieldOptionName(ConfigField::UserName)), options.user});
    }
    apply.password = options.password.Chosen();
    apply.checkWaitSeconds = options.checkWait;
    apply.report = options.report;
    apply.report.codePage = options.codePage.Chosen();
    // Neither "text" nor a missing --format sets anything: the report keeps the format it starts
    // with.
    if (options.format == "json") {
        apply.report.format = OutputFormat::Json;
    } else if (options.format == "table") {
        apply.report.format = OutputFormat::Table;
    }
    return apply;
}

}  // namespace

// Yields either a command to run or an exit status when nothing is left to run. Help and version
// text goes to out, refusals go to err.
CommandLine ParseCommandLine(int argc, const char* const argv[], std::ostream& out,
                             std::ostream& err) {
    CLI::App app(DESCRIPTION, "fernwick");
    app.formatter(std::make_shared<HelpFormatter>());  // before the commands, which take it over
    // A plan named /tmp/plan.csv is a file, not an option, on Windows too.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string("fernwick ") + version::TEXT);
    app.footer(std::string(JSON_ADDRESSES) + "\n\n" + EXIT_STATUSES);
    app.require_subcommand(1);
    // The three option structs live in this scope because the parse writes into them through the
    // references taken by the Add functions.
    SearchOptions searchOptions;
    CLI::App* searchApp = AddSearch(app, searchOptions);
    ConfigureOptions configureOptions;
    CLI::App* configureApp = AddConfigure(app, configureOptions);
    ApplyOptions applyOptions;
    CLI::App* applyApp = AddApply(app, applyOptions);

    // The program's name is left out. With an argc of 0 the range starts at argv itself and is
    // empty, where argv + 1 would lie beyond its end.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    // Has to run before app.parse, whose errors could carry words that CheckWords keeps off the
    // screen.
    if (const auto refused = CheckWords(args, app)) {
        err << *refused << '\n';
        return EXIT_USAGE;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // Help and version requests arrive as exceptions derived from ParseError, so they must be
        // caught before it or they would be reported as refusals. app.exit prints the text and
        // gives 0 for them.
        return app.exit(help, out, err) == 0 ? EXIT_OK : EXIT_USAGE;
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help, out, err) == 0 ? EXIT_OK : EXIT_USAGE;
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version, out, err) == 0 ? EXIT_OK : EXIT_USAGE;
    } catch (const CLI::ParseError& error) {
        // A command counts as parsed as soon as CLI11 has entered it, even if one of its arguments
        // then fails, so the refusal can point to the right help. Configure is what remains when
        // the other two were not entered.
        const CLI::App& command = searchApp->parsed()  ? *searchApp
                                  : applyApp->parsed() ? *applyApp
                                                       : *configureApp;
        err << Refusal(error, command) << '\n';
        return EXIT_USAGE;
    }
    if (searchApp->parsed()) {
        return Search(searchOptions);
    }
    if (applyApp->parsed()) {
        return Apply(applyOptions);
    }
    // One command is required, so with search and apply ruled out this is configure, and its MAC
    // has been checked.
    return Configure(configureOptions);
}

}  // namespace fernwick
