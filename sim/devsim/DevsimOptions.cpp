/*
 * Turns the command line into settings, and those settings into the devices to simulate.
 * ParseOptions comes first: it binds most options straight to fields of DevsimOptions, but holds
 * faults, seed, code page and reply route in locals and converts these only once app.parse has
 * succeeded. LoadSimulation then makes generic devices or reads the device file, where the command
 * line adds to the file's faults and overrides its seed. Usage errors end as an exit code, file
 * errors as an exception.
 */
#include "devsim/DevsimOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>
#include <stdexcept>

#include "protocol/TextCodePage.h"

namespace fernwick::sim {
namespace {

// "duplicate" or "delay_ms=200".
void AddFault(Faults& faults, const std::string& text) {
    // Without an equals sign find gives npos, so substr takes the whole text as the name and value
    // stays 1: "duplicate" is switched on, and a bare "delay_ms" means 1 ms.
    const auto equals = text.find('=');
    const std::string name = text.substr(0, equals);
    unsigned value = 1;
    if (equals != std::string::npos) {
        const char* first = text.data() + equals + 1;
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, value);
        // The number must reach the end of the text: "delay_ms=200ms" stops at the m, "delay_ms="
        // and "flood=-1" give no number at all, and a value too large for unsigned sets the error.
        if (error != std::errc{} || end != last) {
            throw CLI::ValidationError("--fault", "\"" + text + "\" needs a whole number after =");
        }
    }
    if (!SetFault(faults, name, value)) {
        throw CLI::ValidationError("--fault", "\"" + text + "\" is no known fault or out of range");
    }
}

}  // namespace

std::variant<DevsimOptions, int> ParseOptions(int argc, char** argv) {
    DevsimOptions options;
    std::vector<std::string> faultTexts;
    std::string codePage;
    bool broadcastReplies = false;

    CLI::App app{
        "Simulates Fernwick devices on UDP port 9999: answers searches and configure requests\n"
        "as the devices do, with faults on request. Run it only inside a private network\n"
        "namespace (tests/support/netns-sandbox.sh). The device file is described in\n"
        "sim/README.md.",
        "fernwick-devsim"};
    auto* config = app.add_option("--config", options.deviceFile, "JSON file of the devices")
                       ->check(CLI::ExistingFile);
    // The range starts at 1, so a deviceCount of 0 after parsing can only mean that the option was
    // not given.
    auto* devices = app.add_option("--devices", options.deviceCount,
                                   "N generic devices answering from 10.77.1.1, 10.77.1.2, ... as "
                                   "netns-sandbox.sh --devices N sets them up")
                        ->check(CLI::Range(1U, MAX_GENERIC_DEVICES));
    config->excludes(devices);
    app.add_option("--user", options.generic.user_name, "user name of the generic devices")
        ->capture_default_str()
        ->needs(devices);
    app.add_option("--password", options.generic.password, "password of the generic devices")
        ->capture_default_str()
        ->needs(devices);
    app.add_option("--negotiate", options.generic.negotiations,
                   "right configure requests a generic device answers with a new nonce first")
        ->needs(devices);
    app.add_flag("--broadcast-replies", broadcastReplies,
                 "generic devices answer to 255.255.255.255 at the requester's port")
        ->needs(devices);
    app.add_option("--fault", faultTexts,
                   "fault of every device, repeatable: bad_checksum, wrong_tag, oversize, empty, "
                   "duplicate, foreign_mac, silent, delay_ms=MS, flood=N, zero_mac_configure, "
                   "zero_mac_refusal, endless_negotiation, stuck_negotiation, spread_ms=MS, "
                   "empty_nonce, configure_only, forged_echo, burst=N, restart_ms=MS, lost_echo, "
                   "search_loss_percent=N")
        ->type_name("NAME[=N]");
    // Kept apart from options.seed so that an explicit --seed 0 still overrides the file's seed,
    // while an absent option leaves the optional empty.
    unsigned seed = 0;
    auto* seedOption = app.add_option(
        "--seed", seed,
        "picks the searches that search_loss_percent leaves unanswered, in place of the "
        "file's \"seed\" (default 0): the same seed, the same searches");
    app.add_option("--ready-file", options.readyFile,
                   "also write the ready line here once the port is bound");
    app.add_option("--state-file", options.stateFile,
                   "keep the devices' current parameters here as JSON: at start, after every "
                   "configuration taken, at exit");
    app.add_option("--capture", options.captureFile,
                   "append every datagram received, in hexadecimal, one line each");
    app.add_option("--pace-us", options.paceMicroseconds,
                   "least time between two datagrams sent, in microseconds")
        ->capture_default_str();
    app.add_option("--code-page", codePage,
                   "code page in which the texts and passwords of the device file go on the "
                   "wire: 874 or 1250 to 1258; by default 1252")
        ->check(CLI::Validator(
            [](std::string& text) {
                // CLI11 takes an empty string as success and any other as the error message, so a
                // code page that passes here can be dereferenced after parsing without another
                // test.
                return ParseCodePage(text) ? std::string() : std::string(CODE_PAGES_TAKEN);
            },
            "N"));

    try {
        app.parse(argc, argv);
        if (options.deviceFile.empty() && options.deviceCount == 0) {
            throw CLI::RequiredError("--config or --devices");
        }
        // AddFault throws a ValidationError, which is a ParseError, so it has to run inside this
        // try to end as a usage error like those of CLI11 itself.
        for (const auto& text : faultTexts) {
            AddFault(options.faults, text);
        }
    } catch (const CLI::ParseError& error) {
        // Prints the help text or the error and gives the code to return, 0 for --help.
        return app.exit(error);
    }
    if (*seedOption) {
        options.seed = seed;
    }
    if (!codePage.empty()) {
        options.codePage = *ParseCodePage(codePage);
    }
    if (broadcastReplies) {
        options.generic.route = ReplyRoute::BROADCAST;
    }
    return options;
}

Simulation LoadSimulation(const DevsimOptions& options) {
    if (options.deviceFile.empty()) {
        return {options.faults, MakeGenericDevices(options.deviceCount, options.generic),
                options.seed.value_or(0)};
    }
    std::ifstream file(options.deviceFile);
    // Tested outside the try below, whose handler would put the path in front of a message that
    // already has it.
    if (!file) {
        throw std::runtime_error("cannot read " + options.deviceFile);
    }
    try {
        Simulation simulation = ReadDeviceFile(file);
        simulation.faults = Combine(simulation.faults, options.faults);
        simulation.seed = options.seed.value_or(simulation.seed);
        return simulation;
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(options.deviceFile + ": " + error.what());
    }
}

}  // namespace fernwick::sim
