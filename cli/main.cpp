// fernwick: the locator's search and configuration on the command line.
#include <cstring>
#include <iostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/PasswordInput.h"
#include "cli/SystemConsole.h"
#include "cli/TickClock.h"
#include "net/SocketsStartup.h"
#include "net/UdpEndpoint.h"
#include "res/ProgramTexts.h"

namespace fernwick {
namespace {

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
    UdpEndpoint socket;
    if (!socket.Create()) {
        // As on the desktop, the exchange runs all the same and finds nothing.
        std::cerr << "The UDP socket cannot be opened: " << std::strerror(socket.LastError())
                  << "; no device can answer.\n";
    }
    TickClock clock;
    const TickPace pace = [&clock] { clock.Wait(); };
    if (const auto* search = std::get_if<SearchCommand>(&command)) {
        return RunSearch(socket, pace, search->json, std::cout);
    }
    SecretSource in = streams.stdinClosed ? SecretSource::ClosedStdin() : SecretSource::Stdin();
    return RunConfigure(
        socket, pace, configure->mac, configure->inputs,
        [&](SecretText& password) { return ReadPassword(configure->password, in, password); },
        std::cout, std::cerr);
}

}  // namespace
}  // namespace fernwick

int main(int argc, char* argv[]) {
    using namespace fernwick;
    const StandardStreams streams = ReserveStandardStreams();  // before any file or socket opens
    return AfterOutput(Run(argc, argv, streams), std::cout, streams.stdoutClosed, std::cerr);
}
