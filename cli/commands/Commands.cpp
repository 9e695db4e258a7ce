#include "cli/commands/Commands.h"

#include <algorithm>
#include <set>

#include "cli/commands/ConsoleWindow.h"
#include "cli/commands/EmptyResultExplanation.h"
#include "cli/commands/Exchange.h"
#include "cli/commands/ForeignAnswers.h"
#include "cli/commands/SendRecorder.h"
#include "cli/output/ConfigureJson.h"
#include "cli/output/SearchJson.h"
#include "cli/output/SearchTable.h"
#include "commission/DeviceCsv.h"
#include "locator/Locator.h"
#include "protocol/MacText.h"

namespace fernwick {
namespace {

constexpr const char* EMPTY_USER_REFUSED =
    "The device refused the configuration, whose user name was empty: give the device's user "
    "name with --user.";

void ReportMissing(const Locator& locator, const MacAddress& mac, std::uint64_t lost,
                   std::ostream& err) {
    const bool incompatible =
        std::any_of(locator.Legacy().begin(), locator.Legacy().end(),
                    [&](const LegacyDevice& device) { return device.m_mac == mac; });
    if (incompatible) {
        err << "The device " << FormatMac(mac)
            << " is an incompatible device, which cannot be configured.\n";
    } else {
        err << "No device with the MAC " << FormatMac(mac) << " answered the search.\n";
        if (lost != 0) {
            err << "Its answer may have been among the " << LostDatagramsText(lost)
                << ": search again.\n";
        }
    }
}

// A device list in CSV holds only devices that can be configured: how many
// incompatible ones it leaves out, each MAC once, however often it announced
// itself.
void ReportIncompatibleLeftOut(const std::vector<LegacyDevice>& incompatible, std::ostream& err) {
    std::set<MacAddress> macs;
    for (const LegacyDevice& device : incompatible) {
        macs.insert(device.m_mac);
    }
    if (macs.size() == 1) {
        err << "1 incompatible device, which cannot be configured, is not in the list.\n";
    } else if (!macs.empty()) {
        err << macs.size()
            << " incompatible devices, which cannot be configured, are not in the list.\n";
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

ExitStatus RunSearch(DatagramEndpoint& socket, const TickPace& pace, const Report& report) {
    std::ostream discard(nullptr);
    ConsoleWindow window(report.format == OutputFormat::Transcript ? report.out : discard);
    Locator locator(window, socket);
    locator.OnSearch();
    const std::uint64_t lost = RunExchange(locator, window, pace, socket);
    if (report.format == OutputFormat::Json) {
        report.out << SearchJson(locator.Devices(), locator.Legacy(), locator.Conflicts(), lost)
                   << '\n';
    } else if (report.format == OutputFormat::Table) {
        report.out << SearchTable(locator.Devices(), locator.Legacy(), locator.Conflicts(),
                                  report.columns);
    } else if (report.format == OutputFormat::Csv) {
        report.out << DeviceCsv(locator.Devices(),
                                report.columns ? CsvReader::Terminal : CsvReader::Program);
        ReportIncompatibleLeftOut(locator.Legacy(), report.err);
    }
    report.out << std::flush;
    ReportConflicts(locator, report.err);
    const ExitStatus status = SearchExitStatus(locator);
    if (status == EXIT_NONE_ANSWERED) {
        report.explanation.EmptySearch(lost, report.err);
    }
    return status;
}

ExitStatus RunConfigure(DatagramEndpoint& socket, const TickPace& pace, const MacAddress& mac,
                        std::vector<FieldInput> options, const PasswordReader& readPassword,
                        const Report& report) {
    std::ostream& err = report.err;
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

    const bool json = report.format == OutputFormat::Json;
    std::ostream discard(nullptr);
    ConsoleWindow window(json ? discard : report.out);
    // Whether the device asked for a new digest shows as a second record sent.
    SendRecorder recorder(socket);
    Locator locator(window, recorder);
    locator.OnSearch();
    const std::uint64_t lostInSearch = RunExchange(locator, window, pace, recorder);

    const DeviceList& devices = locator.Devices();
    const auto device = std::find_if(devices.begin(), devices.end(),
                                     [&](const DeviceEntry& e) { return e.m_record.mac() == mac; });
    if (device == devices.end()) {
        ReportMissing(locator, mac, lostInSearch, err);
        if (SearchExitStatus(locator) == EXIT_NONE_ANSWERED) {
            report.explanation.EmptySearch(lostInSearch, err);
        }
        return EXIT_USAGE;
    }
    window.AnswerDialogs(static_cast<std::size_t>(device - devices.begin()), std::move(options),
                         password);
    locator.OnConfigure();
    if (const auto& refusal = window.Refusal()) {
        err << *refusal << '\n';
        return EXIT_USAGE;
    }
    const std::uint64_t lost = RunExchange(locator, window, pace, recorder);
    password.Wipe();
    const ConfigureAnswer last = locator.LastConfigureAnswer();
    if (json) {
        const bool negotiated = recorder.Sent(OP_CONFIGURE) > 1;
        report.out << ConfigureJson(OutcomeOf(last, negotiated), locator.Target(),
                                    locator.AnswerAddress(), locator.IgnoredAnswers(), lost)
                   << '\n'
                   << std::flush;
    }
    ReportIgnoredAnswers(locator, err);
    const ExitStatus status = ConfigureExitStatus(last);
    if (status == EXIT_NO_RESPONSE) {
        report.explanation.NoAnswer(mac, last, lost, err);
    } else if (status == EXIT_WRONG_PASSWORD && locator.Target().m_record.user_name().empty()) {
        err << EMPTY_USER_REFUSED << '\n';
    }
    return status;
}

}  // namespace fernwick
