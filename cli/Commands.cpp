#include "cli/Commands.h"

#include <algorithm>

#include "cli/ConsoleWindow.h"
#include "cli/SearchJson.h"
#include "locator/Locator.h"
#include "protocol/MacText.h"

namespace fernwick {
namespace {

constexpr const char* EMPTY_USER_REFUSED =
    "The device refused the configuration, whose user name was empty: give the device's user "
    "name with --user.";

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

// CheckInputs, with its refusal on `err`.
bool RefusedBeforeSearch(const std::vector<FieldInput>& inputs, std::ostream& err) {
    const auto refusal = CheckInputs(inputs);
    if (refusal) {
        err << *refusal << '\n';
    }
    return refusal.has_value();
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
                        std::vector<FieldInput> options, const PasswordReader& readPassword,
                        std::ostream& out, std::ostream& err) {
    // The configuration dialog's rules (ConfirmDialog) run twice, for two
    // reasons. Here, before anything is sent, on the inputs alone, whatever
    // the device (CheckInputs): each input once, the options before the
    // password is asked for so that nobody types it in vain. After the
    // search, on the device's own record with the inputs typed in
    // (ConsoleWindow::EditEntry), where a text of the device's that OK
    // refuses still stops the configuration.
    if (RefusedBeforeSearch(options, err)) {
        return EXIT_USAGE;
    }
    SecretText password;
    if (const auto why = readPassword(password)) {
        err << *why << '\n';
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
    window.AnswerDialogs(static_cast<std::size_t>(device - devices.begin()), std::move(options),
                         password);
    locator.OnConfigure();
    if (const auto& refusal = window.Refusal()) {
        err << *refusal << '\n';
        return EXIT_USAGE;
    }
    RunExchange(locator, window, pace);
    password.Wipe();
    const ExitStatus status = ConfigureExitStatus(locator.LastConfigureAnswer());
    if (status == EXIT_WRONG_PASSWORD && locator.Target().m_record.user_name().empty()) {
        err << EMPTY_USER_REFUSED << '\n';
    }
    return status;
}

}  // namespace fernwick
