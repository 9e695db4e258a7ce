/*
 * Carries out a plan file on the devices of the segment. RunApply checks the plan and the user
 * name, reads the password unless it is a dry run, searches, matches the plan with what answered,
 * probes addresses and checks the segment; a problem at any of these steps ends it before a
 * configuration goes out. A dry run stops there with a report. Otherwise the found devices are
 * saved to a restore file, those that need it are configured, a second search checks them, and a
 * verdict for each device makes the report and the exit status.
 */
#include "cli/commands/Apply.h"

#include <chrono>
#include <ctime>
#include <map>
#include <set>

#include "cli/commands/CheckSearch.h"
#include "cli/commands/Configurations.h"
#include "cli/commands/ConsoleWindow.h"
#include "cli/console/TextFile.h"
#include "cli/output/ApplyReport.h"
#include "cli/output/ConfigureJson.h"
#include "cli/output/RestoreFile.h"
#include "commission/ReadPlan.h"
#include "commission/SegmentChecks.h"
#include "locator/ConflictText.h"
#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"
#include "protocol/Utf8.h"

namespace fernwick {
namespace {

constexpr const char* EMPTY_USER_REFUSED =
    "Devices refused the configuration, whose user name was empty: give the devices' user name "
    "with --user.";

// Each problem on its own line; the texts hold the user's bytes and the
// devices' texts, so their control characters are escaped.
void ListProblems(std::span<const PlanProblem> problems, std::ostream& err) {
    for (const PlanProblem& problem : problems) {
        err << EscapeUtf8Controls(ProblemText(problem)) << '\n';
    }
}

// A device that answered the search in two different answers: which is its
// own cannot be told, as configure refuses it.
std::vector<PlanProblem> ConflictProblems(std::span<const DevicePlan> plan,
                                          const Locator& locator) {
    std::vector<PlanProblem> problems;
    for (const DevicePlan& device : plan) {
        if (const Conflict* conflict = locator.ConflictOf(device.planned.mac)) {
            problems.push_back({device.planned.place, "mac",
                                ConflictText(device.planned.mac, *conflict) +
                                    " It cannot be configured from this search."});
        }
    }
    return problems;
}

std::vector<MacAddress> IncompatibleMacs(const Locator& locator) {
    std::vector<MacAddress> macs;
    for (const LegacyDevice& device : locator.Legacy()) {
        macs.push_back(device.m_mac);
    }
    return macs;
}

// fernwick-restore-20270104-015300.csv, by the time of day in UTC.
std::string DefaultRestoreName(bool json) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    // With a four-digit year the name takes 32 characters before its extension, so it fits;
    // strftime would leave the array unspecified if it did not.
    char name[64];
    std::strftime(name, sizeof name, "fernwick-restore-%Y%m%d-%H%M%S", &utc);
    return std::string(name) + (json ? ".json" : ".csv");
}

// Pairs by index: outcomes must hold one entry for each device of plan, an empty one in a dry run.
std::vector<DeviceReport> Reports(std::span<const DevicePlan> plan,
                                  const std::vector<std::optional<DeviceOutcome>>& outcomes) {
    std::vector<DeviceReport> reports;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        reports.push_back({plan[i].planned.mac, plan[i].changes, outcomes[i]});
    }
    return reports;
}

void PrintReport(std::span<const DeviceReport> reports, const Report& report) {
    if (report.format == OutputFormat::Json) {
        report.out << ApplyJson(reports) << '\n';
    } else if (report.format == OutputFormat::Table) {
        report.out << ApplyTable(reports);
    } else {
        report.out << ApplyText(reports);
    }
    report.out << std::flush;
}

ExitStatus ExitOf(ApplyExit exit) {
    switch (exit) {
        case ApplyExit::Done:
            return EXIT_OK;
        case ApplyExit::PlanRefused:
            return EXIT_USAGE;
        case ApplyExit::Refused:
            return EXIT_WRONG_PASSWORD;
        case ApplyExit::NotVerified:
            return EXIT_NO_RESPONSE;
        case ApplyExit::NegotiationIncomplete:
            return EXIT_NEGOTIATION_INCOMPLETE;
    }
    return EXIT_NO_RESPONSE;
}

// Where a configured device may answer the check from: where it answered the
// search, and the address its configuration gives it.
AwaitedDevices Awaited(std::span<const DevicePlan* const> configured) {
    AwaitedDevices awaited;
    for (const DevicePlan* device : configured) {
        auto& addresses = awaited[device->planned.mac];
        addresses.insert(device->found.m_strAddress);
        addresses.insert(FormatIpv4(device->configured.m_record.ip_address()));
    }
    return awaited;
}

}  // namespace

ExitStatus RunApply(const ApplyCommand& command, const ApplyNetwork& network, const TickPace& pace,
                    const PasswordReader& readPassword, const Report& report) {
    std::ostream& err = report.err;
    auto file = ReadWholeFile(command.plan);
    if (file.index() != 0) {
        err << "The plan " << EscapeUtf8Controls(command.plan)
            << " cannot be read: " << std::get<1>(file) << ".\n";
        return EXIT_USAGE;
    }
    const std::string& text = std::get<0>(file);
    const PlanCheck plan = CheckPlan(ReadPlan(text));
    if (!plan.problems.empty()) {
        ListProblems(plan.problems, err);
        return EXIT_USAGE;
    }
    if (const auto refusal = CheckInputs(command.user)) {
        err << *refusal << '\n';
        return EXIT_USAGE;
    }
    // Dereferencing needs a name the code page can hold, which is why CheckInputs comes first.
    const std::string userName =
        command.user.empty() ? std::string() : *TextCodePage().FromUtf8(command.user.front().text);
    SecretText password;
    // Asked for before the search, so that a missing password ends the command with nothing sent;
    // a dry run needs none.
    if (!command.dryRun) {
        if (const auto why = readPassword(password)) {
            err << *why << '\n';
            return EXIT_USAGE;
        }
    }

    // A stream without a buffer drops what is written to it, so the window's output stays out of
    // the report.
    std::ostream discard(nullptr);
    ConsoleWindow window(discard);
    Locator locator(window, network.search);
    locator.OnSearch();
    const std::uint64_t lost = RunExchange(locator, window, pace, network.search);
    const std::vector<MacAddress> incompatible = IncompatibleMacs(locator);
    PlanOnSegment matched = MatchPlan(plan.devices, locator.Devices(), incompatible, userName);
    // Conflicts join the matching problems before the test, so one run lists both kinds.
    const auto conflicts = ConflictProblems(matched.devices, locator);
    matched.problems.insert(matched.problems.end(), conflicts.begin(), conflicts.end());
    if (!matched.problems.empty()) {
        ListProblems(matched.problems, err);
        // The network is explained only when nothing at all answered; if some device did, the
        // listed problems stand alone.
        if (SearchExitStatus(locator) == EXIT_NONE_ANSWERED) {
            report.explanation.EmptySearch(lost, err);
        }
        return EXIT_USAGE;
    }
    const std::vector<std::uint32_t> addresses = AddressesToProbe(matched.devices);
    const ProbeBatch probes = addresses.empty() ? ProbeBatch{} : network.prober.Probe(addresses);
    const SegmentCheck segment = CheckSegment(matched.devices, locator.Devices(), probes.probes);
    ListProblems(segment.notices, err);
    if (!segment.problems.empty()) {
        ListProblems(segment.problems, err);
        return EXIT_USAGE;
    }
    // One empty outcome for each device, so that Reports can index the dry run's list as it does
    // the final one.
    const std::vector<std::optional<DeviceOutcome>> none(matched.devices.size());
    if (command.dryRun) {
        PrintReport(Reports(matched.devices, none), report);
        return EXIT_OK;
    }

    DeviceList found;
    for (const DevicePlan& device : matched.devices) {
        found.push_back(device.found);
    }
    // One test settles both the restore file's format and the default name's extension, so the two
    // agree; a name given by the command is used as it is.
    const bool json = IsJsonPlan(text);
    const std::string restore = command.restore.value_or(DefaultRestoreName(json));
    // Written before the first configuration: a failure here ends the command while the devices
    // are still as they were.
    if (const auto why = WriteWholeFile(restore, RestoreText(found, json))) {
        err << "The restore file " << EscapeUtf8Controls(restore) << " cannot be written: " << *why
            << "; nothing was sent.\n";
        return EXIT_USAGE;
    }
    err << "The devices as they were are in " << EscapeUtf8Controls(restore) << ": fernwick apply "
        << EscapeUtf8Controls(restore) << " puts them back.\n";

    // Both lists point into matched.devices, which must not change size from here on. They grow
    // together, so index i means the same device in each.
    std::vector<ConfigurationRequest> requests;
    std::vector<const DevicePlan*> configured;
    for (const DevicePlan& device : matched.devices) {
        if (NeedsConfiguration(device)) {
            requests.push_back({&device.found, &device.configured});
            configured.push_back(&device);
        }
    }
    const std::vector<ConfigurationAnswer> answers =
        RunConfigurations(requests, password, network.exchanges, pace);
    // The password has no use after the last configuration, so it is wiped before the wait of the
    // check search.
    password.Wipe();
    // The wait counts from the end of the configurations, so their length does not eat into it.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(command.checkWaitSeconds);
    const std::map<MacAddress, DeviceRecord> checked =
        configured.empty() ? std::map<MacAddress, DeviceRecord>{}
                           : RunCheckSearch(network.search, pace, Awaited(configured), deadline);

    // answers[i] belongs to requests[i], not to the plan's device i. With devices A, B and C of
    // which B needs nothing, answers holds two entries and answers[1] is C's; the map by MAC
    // brings each back to its device.
    std::map<MacAddress, ConfigurationAnswer> answerOf;
    for (std::size_t i = 0; i < configured.size(); ++i) {
        answerOf.emplace(configured[i]->planned.mac, answers[i]);
    }
    std::vector<std::optional<DeviceOutcome>> outcomes;
    std::vector<DeviceOutcome> verdicts;
    for (const DevicePlan& device : matched.devices) {
        const auto answer = answerOf.find(device.planned.mac);
        const auto record = checked.find(device.planned.mac);
        // A missing answer means the device was sent no configuration, a missing record that the
        // check search has nothing for it; Judge gets either as nullopt.
        const DeviceOutcome outcome =
            Judge(device, answer == answerOf.end() ? std::nullopt : std::optional(answer->second),
                  record == checked.end() ? std::nullopt : std::optional(record->second));
        outcomes.emplace_back(outcome);
        verdicts.push_back(outcome);
    }
    PrintReport(Reports(matched.devices, outcomes), report);
    const ApplyExit exit = ApplyExitStatus(verdicts);
    // userName is empty both without a user option and with an empty one, so the hint covers both.
    if (exit == ApplyExit::Refused && userName.empty()) {
        err << EMPTY_USER_REFUSED << '\n';
    }
    return ExitOf(exit);
}

}  // namespace fernwick
