/*
 * Checks what the command line parser makes of its arguments: a command with its options, or an
 * exit status with text on stdout or stderr. Tests go through Parse, which runs the parser on
 * string streams, and then take the expected alternative out of the returned variant, so a wrong
 * kind of result fails there by an exception. Valid input is compared as whole command structures,
 * and errors as exact messages. Help texts are searched for phrases, mostly after Flowed has
 * undone their line wrapping.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/console/TerminalText.h"
#include "cli/options/CommandLine.h"
#include "cli/options/HelpText.h"

namespace fernwick {
namespace {

// The result of one run: the parsed command, or the exit status in its place, with everything
// written to the two streams.
struct Parsed {
    CommandLine command;
    std::string out;
    std::string err;
};

// The program name goes in front, as in a real argv, so tests list just the words after it. It is
// inserted before the pointers are collected, because an insertion may move the strings and leave
// earlier c_str() pointers dangling. The pointers are valid until args goes away at the return.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "fernwick");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    CommandLine command = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {std::move(command), out.str(), err.str()};
}

constexpr MacAddress MAC{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
// Find is dereferenced unchecked while the program starts, so the tests need code page 1251 to be
// known to it.
const CodePage CYRILLIC = *CodePage::Find(1251);

// A help text with its lines run together, so that a phrase is found
// wherever the wrapping broke it: every run of spaces and line ends is one
// space.
std::string Flowed(const std::string& text) {
    // The output itself remembers whether the last character was a space, so no other state is
    // needed: "the\n    MAC" becomes "the MAC". White space at the start or end is reduced to one
    // space, not removed, and a tab is copied as it is.
    std::string flowed;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (!space) {
            flowed += c;
        } else if (flowed.empty() || flowed.back() != ' ') {
            flowed += ' ';
        }
    }
    return flowed;
}

TEST(CommandLine, SearchTakesTheFormatTheInterfacesAndQuiet) {
    // Puts the command in front of the words and returns just the report options, so a case lists
    // nothing but what it varies.
    const auto search = [](std::vector<std::string> args) {
        args.insert(args.begin(), "search");
        return std::get<SearchCommand>(Parse(std::move(args)).command).report;
    };
    // The expected values give the format, then the interface names with the flag for all of them,
    // then quiet, then the code page. An empty {} is the default, and the case with "--format
    // transcript" expects the same value, which pins transcript as the default format. Values are
    // given both as a separate word and after '=', and the two named interfaces must keep their
    // order.
    const struct {
        std::vector<std::string> args;
        ReportOptions expected;
    } cases[] = {
        {{}, {}},
        {{"--json"}, {OutputFormat::Json, {}, false}},
        {{"--format", "json"}, {OutputFormat::Json, {}, false}},
        {{"--format=table"}, {OutputFormat::Table, {}, false}},
        {{"--format", "csv"}, {OutputFormat::Csv, {}, false}},
        {{"--format", "transcript"}, {}},
        {{"--interface", "eth1", "--interface=wlan0", "--quiet"},
         {OutputFormat::Transcript, {{"eth1", "wlan0"}, false}, true}},
        {{"--all-interfaces"}, {OutputFormat::Transcript, {{}, true}, false}},
        {{"--code-page", "1251"}, {OutputFormat::Transcript, {}, false, CYRILLIC}},
        {{"--code-page=874"}, {OutputFormat::Transcript, {}, false, *CodePage::Find(874)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(search(c.args), c.expected);
    }
}

// One option stands before the MAC and the others after it, so the positional argument has to be
// found between options. The code page has its value as a separate word, and it must not be taken
// for a second argument.
TEST(CommandLine, ConfigureTakesJsonTheInterfacesAndQuiet) {
    const auto configure =
        std::get<ConfigureCommand>(Parse({"configure", "--interface", "eth1", "00:1A:2B:3C:4D:5E",
                                          "--json", "--quiet", "--code-page", "1251"})
                                       .command);
    EXPECT_EQ(configure.mac, MAC);
    EXPECT_EQ(configure.report,
              (ReportOptions{OutputFormat::Json, {{"eth1"}, false}, true, CYRILLIC}));
}

// The words give user, port, location and DHCP, but the expected inputs run location, DHCP, port
// and user: the order typed must not show in the result. Each input also keeps the name of the
// option it came from. The MAC is in lower case with hyphens and must equal the constant written
// with capitals.
TEST(CommandLine, ConfigureTakesTheFieldOptionsInTheOrderOfTheScreen) {
    const Parsed parsed =
        Parse({"configure", "00-1a-2b-3c-4d-5e", "--user", "admin", "--modbus-port", "1502",
               "--location=Hall C", "--dhcp", "off", "--password-stdin"});
    ConfigureCommand expected;
    expected.mac = MAC;
    expected.inputs = {{ConfigField::Location, "--location", "Hall C"},
                       {ConfigField::UseDhcp, "--dhcp", "off"},
                       {ConfigField::ModbusPort, "--modbus-port", "1502"},
                       {ConfigField::UserName, "--user", "admin"}};
    // The password option sets the source of the password and adds no entry to the inputs.
    expected.password.source = PasswordSource::Stdin;
    EXPECT_EQ(std::get<ConfigureCommand>(parsed.command), expected);
}

TEST(CommandLine, ThePasswordComesFromAFileStdinOrTheTerminal) {
    // With a file named, the choice holds its path and the inputs stay empty. With no password
    // option at all, it must equal a default PasswordChoice.
    const auto fromFile = std::get<ConfigureCommand>(
        Parse({"configure", "00:1A:2B:3C:4D:5E", "--password-file", "/run/pw"}).command);
    EXPECT_EQ(fromFile.password, (PasswordChoice{PasswordSource::File, "/run/pw"}));
    EXPECT_TRUE(fromFile.inputs.empty());
    EXPECT_EQ(
        std::get<ConfigureCommand>(Parse({"configure", "00:1A:2B:3C:4D:5E"}).command).password,
        PasswordChoice{});
}

TEST(CommandLine, ApplyTakesThePlanAndItsOptions) {
    // The plan name comes right after the command, so the cases list options alone, and an empty
    // case is an apply with nothing but its plan.
    const auto apply = [](std::vector<std::string> args) {
        args.insert(args.begin(), {"apply", "plan.csv"});
        return std::get<ApplyCommand>(Parse(std::move(args)).command);
    };
    // Builds an expected command from the defaults plus the plan, then lets the case change the
    // fields it is about. The comparison covers the whole command, so an option that also altered
    // another field would fail here.
    const auto with = [](auto change) {
        ApplyCommand command;
        command.plan = "plan.csv";
        change(command);
        return command;
    };
    // The user name is expected as a field input with its option name, in the same form configure
    // uses, while restore and the check wait have fields of their own. The wait is given as the
    // text "90" and must arrive as the number 90. The format "text" changes nothing in the
    // expected command, so it is the default for apply.
    const struct {
        std::vector<std::string> args;
        ApplyCommand expected;
    } cases[] = {
        {{}, with([](ApplyCommand&) {})},
        {{"--dry-run", "--format", "json"}, with([](ApplyCommand& c) {
             c.dryRun = true;
             c.report.format = OutputFormat::Json;
         })},
        {{"--format=table", "--restore", "before.csv", "--check-wait", "90"},
         with([](ApplyCommand& c) {
             c.report.format = OutputFormat::Table;
             c.restore = "before.csv";
             c.checkWaitSeconds = 90;
         })},
        {{"--format", "text", "--user", "admin", "--password-file", "/run/pw"},
         with([](ApplyCommand& c) {
             c.user = {{ConfigField::UserName, "--user", "admin"}};
             c.password = {PasswordSource::File, "/run/pw"};
         })},
        {{"--password-stdin", "--interface", "eth1", "--quiet"}, with([](ApplyCommand& c) {
             c.password.source = PasswordSource::Stdin;
             c.report.interfaces.names = {"eth1"};
             c.report.quiet = true;
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(apply(c.args), c.expected);
    }
}

// Each message has three parts: the mistake, what is accepted instead, and the help to read. The
// help is that of the command once one is recognised, and the general one before that. The
// expected texts are exact, so a reworded message or a new option has to be changed here too.
TEST(CommandLine, UsageErrorsNameTheMistakeSayWhatIsAcceptedAndPointToTheHelp) {
    const std::string MAC_TEXT =
        "six two-digit hexadecimal numbers joined by ':' or '-', such as "
        "00:1A:2B:3C:4D:5E";
    const std::string SEE = " See fernwick --help.\n";
    const std::string SEE_SEARCH = " See fernwick search --help.\n";
    const std::string SEE_CONFIGURE = " See fernwick configure --help.\n";
    const std::string SEE_APPLY = " See fernwick apply --help.\n";
    // The order counts, as the message lists the options in this sequence. The same holds for the
    // search options below.
    const std::string CONFIGURE_OPTIONS =
        "--help, --location, --dhcp, --ip, --mask, --gateway, --dns, --http-port, "
        "--modbus-port, --netbios, --netbios-name, --domain-name, --user, --password-stdin, "
        "--password-file, --json, --interface, --all-interfaces, --quiet, --code-page";
    const std::string SEARCH_OPTIONS =
        "--help, --format, --json, --interface, --all-interfaces, --quiet, --code-page";
    const std::string CODE_PAGES =
        "--code-page takes 874 or 1250 to 1258, the single-byte Windows code pages.";
    // Several cases sit at an edge. A check wait of 3601 is one past the limit, and code page 1259
    // one past the range. In "--interface --quiet" the second word is an option and is not taken
    // as the missing value, and "--interface=" counts as no value too. For "--jsn=1" the message
    // names the option without its value, and surplus arguments are not repeated, as one might be
    // a password.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "No command given: the commands are search, configure and apply." + SEE},
        {{"serach"},
         "Unknown command \"serach\": the commands are search, configure and apply." + SEE},
        {{"--jsn", "search"},
         "Unknown option --jsn: before its command, fernwick takes --help and --version; the "
         "commands are search, configure and apply." +
             SEE},
        {{"search", "--timeout", "2"},
         "Unknown option --timeout for search, which takes " + SEARCH_OPTIONS + "." + SEE_SEARCH},
        {{"search", "--jsn=1"},
         "Unknown option --jsn for search, which takes " + SEARCH_OPTIONS + "." + SEE_SEARCH},
        {{"search", "later"}, "search takes no arguments, only options." + SEE_SEARCH},
        {{"apply"},
         "apply needs the plan: the name of a file that search --format csv or --format json "
         "wrote, edited or not." +
             SEE_APPLY},
        {{"apply", "a.csv", "b.csv"},
         "apply takes one argument, the plan, and no more; the others are not shown, in case "
         "one is a password." +
             SEE_APPLY},
        {{"apply", "a.csv", "--format", "csv"}, "--format takes text, table or json." + SEE_APPLY},
        {{"apply", "a.csv", "--check-wait", "3601"},
         "--check-wait takes a whole number of seconds from 0 to 3600." + SEE_APPLY},
        {{"apply", "a.csv", "--check-wait", "soon"},
         "--check-wait takes a whole number of seconds from 0 to 3600." + SEE_APPLY},
        {{"apply", "a.csv", "--dry-run=1"}, "--dry-run takes no value." + SEE_APPLY},
        {{"search", "--format", "xml"},
         "--format takes transcript, table, json or csv." + SEE_SEARCH},
        {{"search", "--format=2"}, "--format takes transcript, table, json or csv." + SEE_SEARCH},
        {{"search", "--format"}, "--format needs a value: transcript|table|json|csv." + SEE_SEARCH},
        {{"search", "--format="},
         "--format needs a value: transcript|table|json|csv." + SEE_SEARCH},
        {{"search", "--format", "table", "--json"},
         "--format and --json exclude each other: --json is --format json." + SEE_SEARCH},
        {{"search", "--json", "--json"},
         "--json is given twice: give each option once." + SEE_SEARCH},
        {{"search", "--interface"}, "--interface needs a value: NAME." + SEE_SEARCH},
        {{"search", "--code-page", "932"}, CODE_PAGES + SEE_SEARCH},    // multi-byte
        {{"search", "--code-page", "65001"}, CODE_PAGES + SEE_SEARCH},  // UTF-8
        {{"search", "--code-page=cp1251"}, CODE_PAGES + SEE_SEARCH},
        {{"configure", "00:1A:2B:3C:4D:5E", "--code-page", "1259"}, CODE_PAGES + SEE_CONFIGURE},
        {{"search", "--code-page"}, "--code-page needs a value: N." + SEE_SEARCH},
        {{"search", "--interface", "--quiet"}, "--interface needs a value: NAME." + SEE_SEARCH},
        {{"search", "--interface="}, "--interface needs a value: NAME." + SEE_SEARCH},
        {{"search", "--all-interfaces", "--interface", "eth1"},
         "--interface and --all-interfaces exclude each other: the interfaces are named, or "
         "all of them are taken." +
             SEE_SEARCH},
        {{"configure", "00:1A:2B:3C:4D:5E", "--format", "table"},
         "Unknown option --format for configure, which takes " + CONFIGURE_OPTIONS + "." +
             SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D:5E", "--quiet", "--quiet"},
         "--quiet is given twice: give each option once." + SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D:5E", "--locaton", "Hall"},
         "Unknown option --locaton for configure, which takes " + CONFIGURE_OPTIONS + "." +
             SEE_CONFIGURE},
        {{"configure"}, "configure needs the device's MAC: " + MAC_TEXT + "." + SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D"},
         "The MAC given is no MAC, which is " + MAC_TEXT + "." + SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D:5E", "00:1A:2B:3C:4D:5F"},
         "configure takes one argument, the MAC, and no more; the others are not shown, in case "
         "one is a password." +
             SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D:5E", "--password-stdin", "--password-file", "pw"},
         "--password-stdin and --password-file exclude each other: the password comes from one "
         "of them." +
             SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D:5E", "--location", "A", "--location=B"},
         "--location is given twice: give each option once." + SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D:5E", "--location"},
         "--location needs a value: TEXT." + SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D:5E", "--location", "--user", "admin"},
         "--location needs a value: TEXT." + SEE_CONFIGURE},
        {{"configure", "00:1A:2B:3C:4D:5E", "--user="},
         "--user needs a value: NAME." + SEE_CONFIGURE},
        // What must be shown of a word comes escaped: no control reaches the terminal.
        {{"se\x1B[2Jarch"},
         "Unknown command \"se\\x1b[2Jarch\": the commands are search, configure and apply." + SEE},
        {{"--ver\x07sion"},
         "Unknown option --ver\\x07sion: before its command, fernwick takes --help and --version; "
         "the commands are search, configure and apply." +
             SEE},
        {{"search", "--j\x1B]0;x\x07son=\x1B[1m"},
         "Unknown option --j\\x1b]0;x\\x07son for search, which takes " + SEARCH_OPTIONS + "." +
             SEE_SEARCH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Parsed parsed = Parse(c.args);
        // The variant must hold an exit status here; had the words been accepted as a command,
        // std::get would throw and the test would fail.
        EXPECT_EQ(std::get<ExitStatus>(parsed.command), EXIT_USAGE);
        EXPECT_EQ(parsed.err, c.message);
        // Errors go to stderr alone, so a script that reads stdout gets nothing it could take for
        // a result.
        EXPECT_EQ(parsed.out, "");
    }
}

// An option that takes no value refuses one in any form, by its own name and
// without the value.
TEST(CommandLine, AnOptionWithoutAValueRefusesOne) {
    const std::vector<std::string> CONFIGURE = {"configure", "00:1A:2B:3C:4D:5E"};
    // Each row has the words before the option, the option, and the help its message must point
    // to. The same option under another command is a row of its own, because the pointer changes
    // with the command while the rest of the sentence stays.
    const struct {
        std::vector<std::string> before;
        std::string option;
        std::string see;
    } options[] = {
        {{}, "--help", " See fernwick --help.\n"},
        {{}, "--version", " See fernwick --help.\n"},
        {{"search"}, "--help", " See fernwick search --help.\n"},
        {{"search"}, "--json", " See fernwick search --help.\n"},
        {{"search"}, "--all-interfaces", " See fernwick search --help.\n"},
        {{"search"}, "--quiet", " See fernwick search --help.\n"},
        {CONFIGURE, "--help", " See fernwick configure --help.\n"},
        {CONFIGURE, "--json", " See fernwick configure --help.\n"},
        {CONFIGURE, "--all-interfaces", " See fernwick configure --help.\n"},
        {CONFIGURE, "--quiet", " See fernwick configure --help.\n"},
    };
    for (const auto& o : options) {
        // A bare "=" is included because an empty value is still a value. "=true" is refused like
        // the rest, so a flag cannot be switched by a word, and the last one carries a terminal
        // control sequence that the exact comparison keeps out of the message.
        for (const char* value : {"=VALUE", "=", "=1", "=true", "=\x1B[2J"}) {
            std::vector<std::string> args = o.before;
            args.push_back(o.option + value);
            SCOPED_TRACE(testing::PrintToString(args));
            const Parsed parsed = Parse(args);
            EXPECT_EQ(std::get<ExitStatus>(parsed.command), EXIT_USAGE);
            EXPECT_EQ(parsed.err, o.option + " takes no value." + o.see);
            EXPECT_EQ(parsed.out, "");
        }
    }
    // -h is --help.
    EXPECT_EQ(Parse({"search", "-h=x"}).err,
              "--help takes no value. See fernwick search --help.\n");
}

// Whatever the form, nothing of the command line is echoed: the secret
// "Quince57" appears in no output.
TEST(CommandLine, APasswordOnTheCommandLineIsRefusedUnseen) {
    // One text serves every case below, including those with search, so it always points to the
    // help of configure. Comparing the whole of stderr with it also proves that the secret is not
    // there.
    const std::string REFUSED =
        "A password is never taken from the command line, where other users and logs can see "
        "it: give it with --password-stdin, with --password-file FILE, or at the prompt. See "
        "fernwick configure --help.\n";
    // The cases include options that do not exist, such as --pw or --secret, since the usual
    // unknown-option message would not tell the user how to give a password. The secret also comes
    // attached to the option, as in "-pQuince57", in front of it as a surplus argument, and behind
    // "--", where words are normally no longer options. All of these must end in the refusal and
    // not in another usage error.
    const std::vector<std::vector<std::string>> cases = {
        {"--password", "Quince57"}, {"--password=Quince57"},
        {"-p", "Quince57"},         {"-pQuince57"},
        {"-P", "Quince57"},         {"--pass", "Quince57"},
        {"--passwd=Quince57"},      {"--PassPhrase", "Quince57"},
        {"--pw", "Quince57"},       {"--user-password", "Quince57"},
        {"--secret", "Quince57"},   {"--password-stdin=Quince57"},  // the flag takes no value
        {"Quince57", "--password"}, {"--location", "Hall", "--", "--password", "Quince57"},
    };
    for (const auto& words : cases) {
        SCOPED_TRACE(testing::PrintToString(words));
        std::vector<std::string> args = {"configure", "00:1A:2B:3C:4D:5E"};
        // The words follow a valid MAC, so the password is the thing wrong with the line and no
        // missing argument can explain the error.
        args.insert(args.end(), words.begin(), words.end());
        const Parsed parsed = Parse(args);
        EXPECT_EQ(std::get<ExitStatus>(parsed.command), EXIT_USAGE);
        EXPECT_EQ(parsed.err, REFUSED);
        EXPECT_EQ(parsed.out, "");
    }
    // Before the command too, and with search.
    for (const char* word : {"--password=Quince57", "-pQuince57"}) {
        // Here the word stands where a command is expected, and the refusal must win over the
        // message about unknown options.
        EXPECT_EQ(Parse({word, "search"}).err, REFUSED);
        EXPECT_EQ(Parse({"search", word}).err, REFUSED);
    }
    // The program's own two options are no such thing.
    EXPECT_TRUE(std::holds_alternative<ConfigureCommand>(
        Parse({"configure", "00:1A:2B:3C:4D:5E", "--password-file=/run/pw"}).command));
    // The user name "pass" is the value of --user, so it must not set off the refusal that the
    // option --pass does.
    EXPECT_TRUE(std::holds_alternative<ConfigureCommand>(
        Parse({"configure", "00:1A:2B:3C:4D:5E", "--password-stdin", "--user", "pass"}).command));
}

TEST(CommandLine, HelpAndVersionArePrintedAndExitWithZero) {
    // Asked-for output goes to stdout with status 0, unlike the usage errors, which use stderr.
    // The version text is compared whole, so this line changes with each release.
    const Parsed version = Parse({"--version"});
    EXPECT_EQ(std::get<ExitStatus>(version.command), EXIT_OK);
    EXPECT_EQ(version.out, "fernwick 4.0.2\n");

    const Parsed help = Parse({"configure", "--help"});
    // The phrases below can be broken by the wrapping at any space, so they are looked for in the
    // flowed text. Checks that depend on the exact spacing use help.out itself.
    const std::string configure = Flowed(help.out);
    EXPECT_EQ(std::get<ExitStatus>(help.command), EXIT_OK);
    for (const char* text :
         {"--location", "--netbios-name", "--password-file", "(at most 39 characters)",
          "The user name is empty unless --user gives it.", "An empty password is an empty line",
          "the device's own too",
          "Exit status: 0 the device took the configuration; 2 a usage or input error",
          "3 the device refused the user name or password; 4 no answer to the configuration; "
          "5 the device never ended the negotiation; 6 "}) {
        // The phrase is added to the failure message, as the loop would otherwise not tell which
        // one is missing.
        EXPECT_NE(configure.find(text), std::string::npos) << text;
    }
    for (const char* option : {"--json", "--interface NAME", "--all-interfaces", "--quiet",
                               "--code-page N", "874 or 1250 to 1258", "Windows-1252"}) {
        EXPECT_NE(configure.find(option), std::string::npos) << option;
    }
    // The two leading spaces and the single ones between the words are part of the check, so this
    // searches the text as printed.
    EXPECT_NE(help.out.find("  MAC REQUIRED "), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("MAC:"), std::string::npos) << help.out;  // shown once
    EXPECT_EQ(help.out.find("dialog"), std::string::npos);
    EXPECT_EQ(help.err, "");

    // Two addresses of a device are easily confused, so the sentence that tells them apart must be
    // in both the search help and the general one.
    const std::string ADDRESSES =
        "\"address\" is the address a device's answer came from, and \"ip_address\" the IP "
        "address the device is configured with";
    const Parsed search = Parse({"search", "--help"});
    EXPECT_NE(Flowed(search.out).find(ADDRESSES), std::string::npos);
    for (const char* option :
         {"--format transcript|table|json|csv", "--json", "--interface NAME", "--all-interfaces",
          "--quiet", "--code-page N",
          "Exit status: 0 a device answered; 1 no device answered; 2 a usage error; 6 "}) {
        EXPECT_NE(Flowed(search.out).find(option), std::string::npos) << option;
    }
    const Parsed main = Parse({"--help"});
    EXPECT_NE(Flowed(main.out).find(ADDRESSES), std::string::npos);
    EXPECT_NE(Flowed(main.out).find("5 the device never ended the negotiation; 6 all went well but "
                                    "stdout did not take the output"),
              std::string::npos);
}

// Each help fits an 80-column console, whose last column breaks the line on
// Windows, and gives its examples as this system's own.
TEST(CommandLine, EveryHelpFitsSeventyNineColumnsAndGivesThisSystemsExamples) {
    const std::vector<std::string> helps[] = {
        {"--help"}, {"search", "--help"}, {"configure", "--help"}};
    for (const auto& args : helps) {
        const Parsed help = Parse(args);
        // An assertion that ends the test is used because checking the lines of an error text
        // would only add misleading failures.
        ASSERT_EQ(std::get<ExitStatus>(help.command), EXIT_OK) << args[0];
        // start is the beginning of the line not yet checked. For "ab\ncd\n" it goes from 0 to 3
        // to 6, which is the size of the text; a last line without its line end would leave it
        // short of the size, and the check after the loop would fail.
        std::size_t start = 0;
        for (std::size_t end; (end = help.out.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string line = help.out.substr(start, end - start);
            // The width is measured in terminal columns instead of bytes, since a character
            // outside ASCII takes more bytes than columns.
            EXPECT_LE(TerminalColumns(line), HELP_COLUMNS) << args[0] << ": " << line;
            EXPECT_FALSE(line.ends_with(' ')) << args[0] << ": " << line;
        }
        EXPECT_EQ(start, help.out.size()) << args[0] << ": the help ends in a line end";
    }

    // Each build checks its own examples, and with shown set to false also that those of the other
    // system are absent. Lines that start with "\n  " are whole example lines, which must begin a
    // line with that indent and stay unbroken so that they can be copied.
    const struct {
        const char* line;
        bool shown;
    } forms[] = {
#ifdef _WIN32
        {"(such as Ethernet)", true},
        {"\n  echo.| fernwick configure MAC --password-stdin ", true},  // cmd
        {"\n  '' | fernwick configure MAC --password-stdin ", true},    // PowerShell
        {"eth0", false},
        {"printf", false},
#else
        {"(such as eth0)", true},
        {"\n  printf '\\n' | fernwick configure MAC --password-stdin\n", true},
        {"Ethernet", false},
#endif
    };
    const Parsed configure = Parse({"configure", "--help"});
    for (const auto& form : forms) {
        // The leading line end decides where to look: Flowed would turn it into a space and such a
        // form could never match, so it is searched in the raw text. A short phrase such as "(such
        // as eth0)" may be split by the wrapping and is searched in the flowed text.
        const bool shown = form.line[0] == '\n'
                               ? configure.out.find(form.line) != std::string::npos
                               : Flowed(configure.out).find(form.line) != std::string::npos;
        EXPECT_EQ(shown, form.shown) << form.line;
    }
}

}  // namespace
}  // namespace fernwick
