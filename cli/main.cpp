// fernwick: the locator's search and configuration on the command line.
#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/PasswordInput.h"
#include "cli/TickClock.h"
#include "net/SocketsStartup.h"
#include "net/UdpEndpoint.h"
#include "res/ProgramTexts.h"

namespace fernwick {
namespace {

int Configure(ConfigureCommand command, DatagramEndpoint& socket, const TickPace& pace) {
    // Before the password is asked for, so that nobody types it in vain.
    if (const auto refusal = CheckInputs(command.inputs)) {
        std::cerr << *refusal << '\n';
        return EXIT_USAGE;
    }
    auto password = ReadPassword(command.password, std::cin, PromptForPassword);
    if (auto* why = std::get_if<std::string>(&password)) {
        std::cerr << *why << '\n';
        return EXIT_USAGE;
    }
    command.inputs.push_back(std::get<FieldInput>(std::move(password)));
    return RunConfigure(socket, pace, command.mac, command.inputs, std::cout, std::cerr);
}

int Run(int argc, const char* const argv[]) {
    const CommandLine command = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const auto* status = std::get_if<ExitStatus>(&command)) {
        return *status;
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
    return Configure(std::get<ConfigureCommand>(command), socket, pace);
}

}  // namespace
}  // namespace fernwick

int main(int argc, char* argv[]) {
    return fernwick::Run(argc, argv);
}
