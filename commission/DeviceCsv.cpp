/*
 * Turns a device list into CSV text. Header and Cells both walk DeviceColumns, which keeps each
 * value under its name, and CsvRecord does the quoting. RestoreCsv builds on the same two and
 * appends one more name to the header and one more cell to each record.
 */
#include "commission/DeviceCsv.h"

#include <vector>

#include "commission/Csv.h"
#include "commission/PlanColumns.h"
#include "commission/SharedAddresses.h"
#include "commission/SpreadsheetText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

std::vector<std::string> Header() {
    std::vector<std::string> names;
    for (const PlanColumn column : DeviceColumns()) {
        names.emplace_back(ColumnName(column));
    }
    return names;
}

std::vector<std::string> Cells(const DeviceEntry& entry, CsvReader reader) {
    std::vector<std::string> cells;
    for (const PlanColumn column : DeviceColumns()) {
        std::string value = ColumnValue(entry, column);
        // Values that are no texts go out as ColumnValue wrote them. Texts leave the code page
        // first and take their spreadsheet form last, so that form is judged on the characters
        // actually written.
        if (!IsTextColumn(column)) {
            cells.push_back(std::move(value));
        } else if (reader == CsvReader::Terminal) {
            cells.push_back(ToSpreadsheetCell(TextCodePage().ToEscapedUtf8(value)));
        } else {
            cells.push_back(ToSpreadsheetCell(TextCodePage().ToUtf8(value)));
        }
    }
    return cells;
}

}  // namespace

std::string DeviceCsv(const DeviceList& devices, CsvReader reader) {
    std::string csv = CsvRecord(Header());
    for (const DeviceEntry& entry : devices) {
        csv += CsvRecord(Cells(entry, reader));
    }
    return csv;
}

std::string RestoreCsv(const DeviceList& devices) {
    std::vector<std::string> header = Header();
    header.emplace_back(ColumnName(PlanColumn::IpAddressShared));
    std::string csv = CsvRecord(header);
    // Worked out once over the whole list, since sharing shows only between devices; shared[i]
    // belongs to devices[i].
    const std::vector<bool> shared = SharedAddresses(devices);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        std::vector<std::string> cells = Cells(devices[i], CsvReader::Program);
        cells.emplace_back(shared[i] ? "true" : "false");
        csv += CsvRecord(cells);
    }
    return csv;
}

}  // namespace fernwick
