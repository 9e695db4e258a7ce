#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commission/Plan.h"
#include "commission/PlanSetting.h"
#include "protocol/DeviceRecord.h"

namespace fernwick {

// One device of a plan whose every cell passed.
struct PlannedDevice {
    std::string place;
    MacAddress mac{};
    std::vector<PlanSetting> settings;  // the cells given, in column order
    // The device's own, reported where it differs, never sent.
    std::optional<std::string> address;      // dotted
    std::optional<std::string> description;  // in the code page
    bool ip_address_shared = false;          // restore files: see SharedAddresses

    friend bool operator==(const PlannedDevice&, const PlannedDevice&) = default;
};

struct PlanCheck {
    std::vector<PlannedDevice> devices;  // of use only when there are no problems
    std::vector<PlanProblem> problems;   // the reading's first, then every cell's
};

// Every cell of every row by the rules of its column: a setting by its
// field's (ReadSetting), with the dialog's own messages; the MAC, required,
// as ParseMac reads it, and given once in the plan; the address dotted; the
// description in the code page; ip_address_shared true or false. Every
// problem is listed, in the order of the rows and of their columns.
PlanCheck CheckPlan(const PlanReading& reading);

}  // namespace fernwick
