#pragma once

#include <string_view>

#include "commission/Plan.h"

// Reading a plan: a device list in CSV (DeviceCsv.h), edited in a
// spreadsheet or not, or the JSON document of `search --format json`.
namespace fernwick {

// What spreadsheets put before the UTF-8 text of a CSV file they save.
inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The CSV form: a header row that names any of the PlanColumns, each once,
// mac among them, in any order; then one row per device with as many cells.
// An empty cell keeps the device's value; any other is read in its
// spreadsheet form (SpreadsheetText.h), so a lone apostrophe gives an empty
// text. A UTF-8 byte order mark at the start, as spreadsheets write one, is
// skipped. Rows are placed by the line they begin on.
PlanReading ReadPlanCsv(std::string_view text);

// The JSON form: {"devices": [{column name: value, ...}, ...]}, any other
// member of the document ignored (the incompatible devices of a search
// among them). A value is a text, a number (read as the decimal text it is
// written as) or true or false, for the cell's rules to judge alike in both
// forms; null or a missing key keeps the device's value, and an empty text
// is the empty text. Rows are placed as "device 1", "device 2", ...
PlanReading ReadPlanJson(std::string_view text);

// Whether `text` is a plan in the JSON form: the first character after a
// byte order mark and any blanks is "{", which no CSV header begins with.
bool IsJsonPlan(std::string_view text);

// ReadPlanJson for a plan in the JSON form, ReadPlanCsv otherwise.
PlanReading ReadPlan(std::string_view text);

}  // namespace fernwick
