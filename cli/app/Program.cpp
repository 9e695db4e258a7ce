#include "cli/app/Program.h"

#include <iostream>

#include "cli/app/CommandNetwork.h"
#include "cli/app/TickClock.h"
#include "cli/commands/Commands.h"
#include "cli/console/PasswordInput.h"
#include "cli/console/SystemConsole.h"
#include "cli/options/CommandLine.h"
#include "net/CoreDumps.h"
#include "net/SocketsStartup.h"
#include "res/ProgramTexts.h"

namespace fernwick {
namespace {

const ReportOptions& ReportOptionsOf(const CommandLine& command) {
    if (const auto* search = std::get_if<SearchCommand>(&command)) {
        return search->report;
    }
    return std::get<ConfigureCommand>(command).report;
}

ExitStatus Run(int argc, const char* const argv[], const StandardStreams& streams) {
    const CommandLine command = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const auto* status = std::get_if<ExitStatus>(&command)) {
        return *status;
    }
    const auto* configure = std::get_if<ConfigureCommand>(&command);
    if (configure != nullptr) {
        KeepSecretsOutOfCoreDumps();  // before the password is read
    }
    if (!StartSockets()) {
        std::cerr << IDP_SOCKETS_INIT_FAILED << '\n';
        return EXIT_USAGE;
    }
    const ReportOptions& options = ReportOptionsOf(command);
    auto opened = CommandNetwork::Open(options.interfaces, std::cerr);
    if (const auto* refusal = std::get_if<std::string>(&opened)) {
        std::cerr << *refusal << '\n';
        return EXIT_USAGE;
    }
    CommandNetwork& network = *std::get<std::unique_ptr<CommandNetwork>>(opened);
    NoExplanation quiet;
    const Report report{options.format, options.quiet ? static_cast<Explanation&>(quiet) : network,
                        std::cout, std::cerr};
    TickClock clock(network.Endpoint());
    const TickPace pace = [&clock] { clock.Wait(); };
    if (std::holds_alternative<SearchCommand>(command)) {
        return RunSearch(network.Endpoint(), pace, report);
    }
    SecretSource in = streams.stdinClosed ? SecretSource::ClosedStdin() : SecretSource::Stdin();
    return RunConfigure(
        network.Endpoint(), pace, configure->mac, configure->inputs,
        [&](SecretText& password) { return ReadPassword(configure->password, in, password); },
        report);
}

}  // namespace

int RunProgram(int argc, const char* const argv[]) {
    const StandardStreams streams = ReserveStandardStreams();  // before any file or socket opens
    return AfterOutput(Run(argc, argv, streams), std::cout, streams.stdoutClosed, std::cerr);
}

}  // namespace fernwick
