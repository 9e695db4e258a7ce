#include "cli/Commands.h"

#include <algorithm>

#include "cli/ConsoleWindow.h"
#include "cli/SearchJson.h"
#include "locator/Locator.h"
#include "protocol/MacText.h"

namespace fernwick {
namespace {

// Timer 1 on a console: the ticks of one exchange, until it stops the timer.
void RunExchange(Locator& locator, const ConsoleWindow& window, const TickPace& pace) {
    while (window.Ticking()) {
        pace();
        locator.OnTimer();
    }
}

void ReportMissing(const Locator& locator, const MacAddress& mac, std::ostream& err) {
    const bool incompatible =
        std::any_of(locator.Legacy().begin(), locator.Legacy().end(),
                    [&](const LegacyDevice& device) { return device.m_mac == mac; });
    if (incompatible) {
        err << "The device " << FormatMac(mac)
            << " is an incompatible device, which cannot be configured.\n";
    } else {
        err << "No device with the MAC " << FormatMac(mac) << " answered the search.\n";
    }
}

}  // namespace

ExitStatus RunSearch(DatagramEndpoint& socket, const TickPace& pace, bool json, std::ostream& out) {
    std::ostream discard(nullptr);
    ConsoleWindow window(json ? discard : out);
    Locator locator(window, socket);
    locator.OnSearch();
    RunExchange(locator, window, pace);
    if (json) {
        out << SearchJson(locator.Devices(), locator.Legacy()) << '\n' << std::flush;
    }
    return SearchExitStatus(locator);
}

ExitStatus RunConfigure(DatagramEndpoint& socket, const TickPace& pace, const MacAddress& mac,
                        const std::vector<FieldInput>& inputs, std::ostream& out,
                        std::ostream& err) {
    if (const auto refusal = CheckInputs(inputs)) {
        err << *refusal << '\n';
        return EXIT_USAGE;
    }
    ConsoleWindow window(out);
    Locator locator(window, socket);
    locator.OnSearch();
    RunExchange(locator, window, pace);

    const DeviceList& devices = locator.Devices();
    const auto device = std::find_if(devices.begin(), devices.end(),
                                     [&](const DeviceEntry& e) { return e.m_record.mac() == mac; });
    if (device == devices.end()) {
        ReportMissing(locator, mac, err);
        return EXIT_USAGE;
    }
    window.AnswerDialogs(static_cast<std::size_t>(device - devices.begin()), inputs);
    locator.OnConfigure();
    if (const auto& refusal = window.Refusal()) {
        err << *refusal << '\n';
        return EXIT_USAGE;
    }
    RunExchange(locator, window, pace);
    return ConfigureExitStatus(locator.LastConfigureAnswer());
}

}  // namespace fernwick
