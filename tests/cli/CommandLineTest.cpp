#include <gtest/gtest.h>

#include <sstream>

#include "cli/CommandLine.h"

namespace fernwick {
namespace {

struct Parsed {
    CommandLine command;
    std::string out;
    std::string err;
};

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

TEST(CommandLine, SearchTakesTheFormatTheInterfacesAndQuiet) {
    const auto search = [](std::vector<std::string> args) {
        args.insert(args.begin(), "search");
        return std::get<SearchCommand>(Parse(std::move(args)).command).report;
    };
    const struct {
        std::vector<std::string> args;
        ReportOptions expected;
    } cases[] = {
        {{}, {}},
        {{"--json"}, {OutputFormat::Json, {}, false}},
        {{"--format", "json"}, {OutputFormat::Json, {}, false}},
        {{"--format=table"}, {OutputFormat::Table, {}, false}},
        {{"--format", "transcript"}, {}},
        {{"--interface", "eth1", "--interface=wlan0", "--quiet"},
         {OutputFormat::Transcript, {{"eth1", "wlan0"}, false}, true}},
        {{"--all-interfaces"}, {OutputFormat::Transcript, {{}, true}, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(search(c.args), c.expected);
    }
}

TEST(CommandLine, ConfigureTakesJsonTheInterfacesAndQuiet) {
    const auto configure = std::get<ConfigureCommand>(
        Parse({"configure", "--interface", "eth1", "00:1A:2B:3C:4D:5E", "--json", "--quiet"})
            .command);
    EXPECT_EQ(configure.mac, MAC);
    EXPECT_EQ(configure.report, (ReportOptions{OutputFormat::Json, {{"eth1"}, false}, true}));
}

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
    expected.password.source = PasswordSource::Stdin;
    EXPECT_EQ(std::get<ConfigureCommand>(parsed.command), expected);
}

TEST(CommandLine, ThePasswordComesFromAFileStdinOrTheTerminal) {
    const auto fromFile = std::get<ConfigureCommand>(
        Parse({"configure", "00:1A:2B:3C:4D:5E", "--password-file", "/run/pw"}).command);
    EXPECT_EQ(fromFile.password, (PasswordChoice{PasswordSource::File, "/run/pw"}));
    EXPECT_TRUE(fromFile.inputs.empty());
    EXPECT_EQ(
        std::get<ConfigureCommand>(Parse({"configure", "00:1A:2B:3C:4D:5E"}).command).password,
        PasswordChoice{});
}

TEST(CommandLine, UsageErrorsExitWithTwoAndSayWhy) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"list"},
        {"search", "--jsn"},
        {"search", "--format", "xml"},
        {"search", "--format", "2"},
        {"search", "--format", "table", "--json"},
        {"search", "--interface"},
        {"search", "--interface", "eth1", "--all-interfaces"},
        {"configure", "00:1A:2B:3C:4D:5E", "--format", "table"},
        {"configure"},
        {"configure", "00:1A:2B:3C:4D"},
        {"configure", "00:1A:2B:3C:4D:5E", "00:1A:2B:3C:4D:5F"},
        {"configure", "00:1A:2B:3C:4D:5E", "--password", "secret"},  // never on the command line
        {"configure", "00:1A:2B:3C:4D:5E", "--password-stdin", "--password-file", "pw"},
        {"configure", "00:1A:2B:3C:4D:5E", "--location", "A", "--location", "B"},
        {"configure", "00:1A:2B:3C:4D:5E", "--location"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Parsed parsed = Parse(args);
        EXPECT_EQ(std::get<ExitStatus>(parsed.command), EXIT_USAGE);
        EXPECT_NE(parsed.err, "");
        EXPECT_EQ(parsed.out, "");
    }
}

TEST(CommandLine, HelpAndVersionArePrintedAndExitWithZero) {
    const Parsed version = Parse({"--version"});
    EXPECT_EQ(std::get<ExitStatus>(version.command), EXIT_OK);
    EXPECT_EQ(version.out, "fernwick 4.0.2\n");

    const Parsed help = Parse({"configure", "--help"});
    EXPECT_EQ(std::get<ExitStatus>(help.command), EXIT_OK);
    for (const char* text :
         {"--location", "--netbios-name", "--password-file", "(at most 39 characters)",
          "without --user the user name sent is empty"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace fernwick
