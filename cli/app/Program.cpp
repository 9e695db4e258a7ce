/*
 * Runs one command from its arguments to its exit status. Run parses the command line, sets the
 * code page, keeps secrets out of core dumps where a password may be read, starts the sockets and
 * opens the command's network, in that order, then hands over to the search, configuration or
 * apply code with a tick pace and a report. The clock and the report refer to the network, which
 * outlives them in Run. Apply also opens a network for each configuration that may run at once.
 */
#include "cli/app/Program.h"

#include <iostream>
#include <sstream>

#include "cli/app/CommandNetwork.h"
#include "cli/app/TickClock.h"
#include "cli/commands/Apply.h"
#include "cli/commands/Commands.h"
#include "cli/console/PasswordInput.h"
#include "cli/console/SystemConsole.h"
#include "cli/options/CommandLine.h"
#include "net/CoreDumps.h"
#include "net/SocketsStartup.h"
#include "protocol/TextCodePage.h"
#include "res/ProgramTexts.h"

namespace fernwick {
namespace {

// The last std::get throws for a command line that parsed to an exit status, so Run returns on
// that first. The result refers into `command`, which must outlive it.
const ReportOptions& ReportOptionsOf(const CommandLine& command) {
    if (const auto* search = std::get_if<SearchCommand>(&command)) {
        return search->report;
    }
    if (const auto* apply = std::get_if<ApplyCommand>(&command)) {
        return apply->report;
    }
    return std::get<ConfigureCommand>(command).report;
}

// The endpoints of the configurations that run at once, each a network of
// its own on the interfaces asked for; opened before anything is sent.
std::variant<std::vector<std::unique_ptr<CommandNetwork>>, std::string> OpenExchanges(
    const InterfaceOptions& interfaces, std::size_t count) {
    std::vector<std::unique_ptr<CommandNetwork>> exchanges;
    std::ostringstream unopened;
    for (std::size_t i = 0; i < count; ++i) {
        auto opened = CommandNetwork::Open(interfaces, unopened);
        if (auto* refusal = std::get_if<std::string>(&opened)) {
            return std::move(*refusal);
        }
        // With the routing choosing, Open reports a socket failure as text and still returns a
        // network. Here that text becomes the refusal, less its final newline, so no configuration
        // starts without a socket.
        if (!unopened.str().empty()) {
            return unopened.str().substr(0, unopened.str().size() - 1);
        }
        exchanges.push_back(std::get<std::unique_ptr<CommandNetwork>>(std::move(opened)));
    }
    return exchanges;
}

ExitStatus Apply(const ApplyCommand& apply, CommandNetwork& network, const TickPace& pace,
                 const Report& report, SecretSource& in) {
    std::vector<std::unique_ptr<CommandNetwork>> exchanges;
    // A dry run sends no configuration, so it opens no exchanges and RunApply gets an empty
    // endpoint list.
    if (!apply.dryRun) {
        auto opened = OpenExchanges(apply.report.interfaces, CONFIGURATIONS_AT_ONCE);
        if (const auto* refusal = std::get_if<std::string>(&opened)) {
            std::cerr << *refusal << '\n';
            return EXIT_USAGE;
        }
        exchanges = std::get<0>(std::move(opened));
    }
    std::vector<DatagramEndpoint*> endpoints;
    for (const auto& exchange : exchanges) {
        // Borrowed from exchanges, which must live until RunApply returns.
        endpoints.push_back(&exchange->Endpoint());
    }
    const std::unique_ptr<AddressProber> prober = MakeAddressProber();
    return RunApply(
        apply, {network.Endpoint(), endpoints, *prober}, pace,
        [&](SecretText& password) { return ReadPassword(apply.password, in, password); }, report);
}

ExitStatus Run(int argc, const char* const argv[], const StandardStreams& streams) {
    const CommandLine command = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const auto* status = std::get_if<ExitStatus>(&command)) {
        return *status;
    }
    const ReportOptions& options = ReportOptionsOf(command);
    UseTextCodePage(options.codePage);  // before any text is read or written
    const auto* configure = std::get_if<ConfigureCommand>(&command);
    const auto* apply = std::get_if<ApplyCommand>(&command);
    if (configure != nullptr || apply != nullptr) {
        KeepSecretsOutOfCoreDumps();  // before the password is read
    }
    if (!StartSockets()) {
        std::cerr << IDP_SOCKETS_INIT_FAILED << '\n';
        return EXIT_USAGE;
    }
    auto opened = CommandNetwork::Open(options.interfaces, std::cerr);
    if (const auto* refusal = std::get_if<std::string>(&opened)) {
        std::cerr << *refusal << '\n';
        return EXIT_USAGE;
    }
    CommandNetwork& network = *std::get<std::unique_ptr<CommandNetwork>>(opened);
    NoExplanation quiet;
    // The cast gives both arms of the conditional one type, their shared base, without a copy.
    const Report report{options.format, options.quiet ? static_cast<Explanation&>(quiet) : network,
                        std::cout, std::cerr, StdoutColumns()};
    TickClock clock(network.Endpoint());
    const TickPace pace = [&clock] { clock.Wait(); };
    if (std::holds_alternative<SearchCommand>(command)) {
        if (options.format == OutputFormat::Csv) {
            WriteStdoutAsBytes();  // its rows end in CR LF of their own
        }
        return RunSearch(network.Endpoint(), pace, report);
    }
    // Made only after the search has returned, since configure and apply are the commands that may
    // read a password from it.
    SecretSource in = streams.stdinClosed ? SecretSource::ClosedStdin() : SecretSource::Stdin();
    if (apply != nullptr) {
        return Apply(*apply, network, pace, report, in);
    }
    return RunConfigure(
        network.Endpoint(), pace, configure->mac, configure->inputs,
        [&](SecretText& password) { return ReadPassword(configure->password, in, password); },
        report);
}

}  // namespace

int RunProgram(int argc, const char* const argv[]) {
    const StandardStreams streams = ReserveStandardStreams();  // before any file or socket opens
    // Run is an argument here, so it has finished and its locals are gone before AfterOutput turns
    // its status into the program's.
    return AfterOutput(Run(argc, argv, streams), std::cout, streams.stdoutClosed, std::cerr);
}

}  // namespace fernwick
