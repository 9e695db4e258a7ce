/*
 * Reads a JSON plan into the same kind of rows as the CSV form. A text that does not parse, or has
 * no "devices" array, ends the reading with a single problem. After that each element gives one
 * row, even a faulty one, and the problems of all devices gather in one list.
 */
#include <nlohmann/json.hpp>

#include "commission/ReadPlan.h"

namespace fernwick {
namespace {

using Json = nlohmann::ordered_json;

// A single value as the text a CSV cell would give for it; nothing for null,
// which keeps the device's value.
std::optional<std::string> CellText(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    // ReadDevice turns objects and arrays away before calling this, so only a number is left here:
    // 80 gives "80".
    return value.dump();  // a number, as it is written
}

PlanRow ReadDevice(const Json& device, std::string place, std::vector<PlanProblem>& problems) {
    PlanRow row{std::move(place), {}};
    if (!device.is_object()) {
        problems.push_back({row.place, "", "A device is an object of column names and values."});
        // The row goes back without cells, so the reading still has one row per element.
        return row;
    }
    for (const auto& [key, value] : device.items()) {
        const std::optional<PlanColumn> column = ColumnNamed(key);
        if (!column) {
            problems.push_back({row.place, key, "No such column."});
            continue;
        }
        if (value.is_structured()) {
            problems.push_back({row.place, key, "Please enter a text, a number, true or false."});
            continue;
        }
        // A null leaves the cell unset, just as a missing key does.
        row.Cell(*column) = CellText(value);
    }
    return row;
}

}  // namespace

PlanReading ReadPlanJson(std::string_view text) {
    PlanReading reading;
    // The last argument turns exceptions off: malformed text gives a discarded value instead,
    // which is tested next.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        reading.problems.push_back({"the plan", "", "It begins as JSON, but is no JSON document."});
        return reading;
    }
    // The order matters: at() throws when the value is no object or lacks the key, so both are
    // ruled out first.
    if (!document.is_object() || !document.contains("devices") ||
        !document.at("devices").is_array()) {
        reading.problems.push_back(
            {"the plan", "",
             "A JSON plan is an object whose member \"devices\" lists the devices, as "
             "`fernwick search --format json` writes it."});
        return reading;
    }
    std::size_t number = 0;
    for (const Json& device : document.at("devices")) {
        // The number goes up before it is used and for faulty devices too, so "device 3" is the
        // third element of the array.
        PlanRow row = ReadDevice(device, "device " + std::to_string(++number), reading.problems);
        reading.rows.push_back(std::move(row));
    }
    return reading;
}

}  // namespace fernwick
