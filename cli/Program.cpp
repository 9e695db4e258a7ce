/*
 * Carries one command from its arguments to its exit status. A parse that already yields a status
 * ends the run; otherwise sockets are started before the one socket is created, and the parsed
 * command borrows that socket and the clock.
 */
#include "cli/Program.h"

#include <iostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/PasswordInput.h"
#include "cli/TickClock.h"
#include "net/ErrorText.h"
#include "net/PlatformEndpoint.h"
#include "net/SocketsStartup.h"
#include "res/ProgramTexts.h"

namespace fernwick {

int RunProgram(int argc, const char* const argv[]) {
    const CommandLine command = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const auto* status = std::get_if<ExitStatus>(&command)) {
        return *status;
    }
    if (!StartSockets()) {
        std::cerr << IDP_SOCKETS_INIT_FAILED << '\n';
        return EXIT_USAGE;
    }
    PlatformEndpoint socket;
    if (!socket.Create()) {
        // As on the desktop, the exchange runs all the same and finds nothing.
        std::cerr << "The UDP socket cannot be opened: " << ErrorText(socket.LastError())
                  << "; no device can answer.\n";
    }
    TickClock clock;
    const TickPace pace = [&clock] { clock.Wait(); };
    if (const auto* search = std::get_if<SearchCommand>(&command)) {
        return RunSearch(socket, pace, search->json, std::cout);
    }
    // std::get throws if the variant holds anything else, so another kind of command needs its own
    // branch above.
    const auto& configure = std::get<ConfigureCommand>(command);
    // The password is read only when RunConfigure calls this lambda, not before.
    return RunConfigure(
        socket, pace, configure.mac, configure.inputs,
        [&configure] { return ReadPassword(configure.password, std::cin, PromptForPassword); },
        std::cout, std::cerr);
}

}  // namespace fernwick
