/*
 * Turns the command line into options, stops if the host's network interfaces give a reason to
 * refuse, then loads the simulated devices and serves them, with the result of Serve as the exit
 * code.
 */
#include <iostream>
#include <stdexcept>

#include "devsim/DevsimOptions.h"
#include "devsim/NetworkInterfaces.h"
#include "devsim/ServeLoop.h"
#include "protocol/TextCodePage.h"
#include "sim/DeviceSimulator.h"
#include "sim/NonceSource.h"

int main(int argc, char** argv) {
    using namespace fernwick::sim;
    auto parsed = ParseOptions(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) {
        return *exitCode;
    }
    // This refers into parsed, which has to stay alive and unchanged while the server runs.
    const DevsimOptions& options = std::get<DevsimOptions>(parsed);
    UseTextCodePage(options.codePage);  // before the device file is read
    try {
        // Before anything is bound or sent: never on a network with real locators.
        if (const auto refusal = RefusalToRun(NetworkInterfaces())) {
            std::cerr << LOG_PREFIX << *refusal << "\n";
            return 1;
        }
        Simulation simulation = LoadSimulation(options);
        // The count is read here because simulation is moved from two lines below.
        std::cerr << LOG_PREFIX << simulation.devices.size() << " device(s)\n";
        RandomNonceSource nonces;
        DeviceSimulator simulator(std::move(simulation), nonces, std::cerr);
        return Serve(simulator, options);
    } catch (const std::runtime_error& error) {
        std::cerr << LOG_PREFIX << error.what() << "\n";
        return 1;
    }
}
