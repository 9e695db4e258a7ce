#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commission/CheckPlan.h"
#include "protocol/DeviceEntry.h"

// A checked plan against the devices a search found: for each planned
// device, the record it would be sent and what that changes.
namespace fernwick {

// One field that the plan changes, in the code page as the record holds it
// and as ColumnValue writes it; a device's text is shown through
// EscapeControls, as every text from the network. `sent` is false for the
// device's own address and description, which are reported and never sent.
struct FieldChange {
    PlanColumn column;
    std::string from;
    std::string to;
    bool sent = true;

    friend bool operator==(const FieldChange&, const FieldChange&) = default;
};

struct DevicePlan {
    PlannedDevice planned;
    DeviceEntry found;       // as the search found it
    DeviceEntry configured;  // the record of the configuration request, before its digest
    // In the order of DeviceColumns: each field whose value differs between
    // `found` and `configured`, those the fields' own rules change included
    // (the NetBios and domain names go out upper-cased), and the address and
    // description where the plan gives others than the device's.
    std::vector<FieldChange> changes;
};

// Whether the device needs a configuration: some change is sent. A device
// that already matches the plan gets nothing.
bool NeedsConfiguration(const DevicePlan& device);

struct PlanOnSegment {
    std::vector<DevicePlan> devices;  // in plan order; of use only without problems
    std::vector<PlanProblem> problems;
};

// Matches every planned device with the device of its MAC in `found`, and
// enters its settings into the configuration dialog opened on that device's
// record, with `userName` (in the code page, checked by its own option) in the
// user name field, as a user pressing OK would. Problems: a MAC that did not
// answer; one that `incompatible` lists (older devices, which cannot be
// configured); a text of the device's own that the dialog refuses where the
// plan gives no other. The password is no part of it: `configured` holds
// none.
PlanOnSegment MatchPlan(std::span<const PlannedDevice> plan, const DeviceList& found,
                        std::span<const MacAddress> incompatible, std::string_view userName);

}  // namespace fernwick
