/*
 * Works out what a checked plan would do to the devices a search found. MatchPlan looks up each
 * planned device by MAC, EnterPlan passes its settings through the dialog's rules to get the
 * record to send, and Changes lists what differs from the record found. A device that is missing
 * or refused adds a problem and the loop goes on, so one run reports them all.
 */
#include "commission/DevicePlan.h"

#include <algorithm>
#include <variant>

#include "dialogs/ConfigRules.h"
#include "protocol/MacText.h"

namespace fernwick {
namespace {

// Starts from the values the device reported and types over them only the settings the plan gives,
// so a cell left out keeps the device's own value. Gives the entry to send, or the dialog's
// refusal.
std::variant<DeviceEntry, ValidationFailure> EnterPlan(const DeviceEntry& found,
                                                       const PlannedDevice& planned,
                                                       std::string_view userName) {
    ConfigMembers members = MembersFromRecord(found.m_record);
    ConfigControls controls = ExchangeToControls(members);
    for (const PlanSetting& setting : planned.settings) {
        EnterSetting(controls, setting);
    }
    controls.user_name = userName;
    if (auto refused = ExchangeToMembers(controls, members)) {
        return std::move(*refused);
    }
    // A copy of the entry found, so whatever WriteIntoEntry leaves alone stays as the device
    // reported it.
    DeviceEntry configured = found;
    WriteIntoEntry(members, configured);
    return configured;
}

// Expects `found`, `configured` and `planned` to be filled in already.
std::vector<FieldChange> Changes(const DevicePlan& device) {
    std::vector<FieldChange> changes;
    for (const PlanColumn column : DeviceColumns()) {
        if (column == PlanColumn::Mac) {
            continue;  // the device's name in the plan, the same on both sides
        }
        std::string from = ColumnValue(device.found, column);
        std::string to;
        bool sent = true;
        if (column == PlanColumn::Address) {
            // Without a planned address both sides are equal, so no change is listed.
            to = device.planned.address.value_or(from);
            sent = false;
        } else if (column == PlanColumn::Description) {
            to = device.planned.description.value_or(from);
            sent = false;
        } else {
            // Taken from the record to send, not from the plan's cell, so it shows the value after
            // the dialog's rules.
            to = ColumnValue(device.configured, column);
        }
        if (from != to) {
            changes.push_back({column, std::move(from), std::move(to), sent});
        }
    }
    return changes;
}

// The user name is the same for every device and comes from outside the plan, so its refusal is
// worded apart from that of a device's text.
std::string Refusal(const ValidationFailure& refused, std::string_view userName) {
    if (refused.field == ConfigField::UserName) {
        return "The user name " + std::string(userName) + " does not pass: " + refused.message;
    }
    return "The device's own text does not pass, and the plan gives none in its place: " +
           refused.message;
}

}  // namespace

// A plan that differs only in address or description gives changes with `sent` false, and so needs
// no configuration; neither does an empty list.
bool NeedsConfiguration(const DevicePlan& device) {
    return std::any_of(device.changes.begin(), device.changes.end(),
                       [](const FieldChange& change) { return change.sent; });
}

PlanOnSegment MatchPlan(std::span<const PlannedDevice> plan, const DeviceList& found,
                        std::span<const MacAddress> incompatible, std::string_view userName) {
    PlanOnSegment result;
    for (const PlannedDevice& planned : plan) {
        const std::string mac(ColumnName(PlanColumn::Mac));
        // Should two entries found have the same MAC, the first is taken.
        const auto device = std::find_if(
            found.begin(), found.end(),
            [&planned](const DeviceEntry& entry) { return entry.m_record.mac() == planned.mac; });
        if (device == found.end()) {
            const bool old = std::find(incompatible.begin(), incompatible.end(), planned.mac) !=
                             incompatible.end();
            result.problems.push_back(
                {planned.place, mac,
                 FormatMac(planned.mac) + (old ? " is an older device, which cannot be configured."
                                               : " did not answer the search.")});
            continue;
        }
        auto entered = EnterPlan(*device, planned, userName);
        if (const auto* refused = std::get_if<ValidationFailure>(&entered)) {
            // The user name has no column, so the problem's column stays empty and ProblemText
            // names only the place.
            const std::optional<PlanColumn> column = ColumnOfField(refused->field);
            result.problems.push_back({planned.place,
                                       column ? std::string(ColumnName(*column)) : "",
                                       Refusal(*refused, userName)});
            continue;
        }
        // The refusal was handled above, so the variant holds the entry and std::get cannot throw.
        // The changes start empty because Changes reads the other three members.
        DevicePlan matched{planned, *device, std::get<DeviceEntry>(std::move(entered)), {}};
        matched.changes = Changes(matched);
        result.devices.push_back(std::move(matched));
    }
    return result;
}

}  // namespace fernwick
