/*
 * Reads a CSV plan into rows of optional cells and a list of problems. ReadCsv splits the text,
 * ReadHeader turns the first row into columns, and the later rows are matched to those columns by
 * position. A problem in the header ends the reading, while a row with the wrong number of cells
 * is reported and left out.
 */
#include <set>

#include "commission/Csv.h"
#include "commission/ReadPlan.h"
#include "commission/SpreadsheetText.h"

namespace fernwick {
namespace {

std::string LinePlace(std::size_t line) {
    return "line " + std::to_string(line);
}

// Count(1, "cell") gives "1 cell" and Count(0, "cell") gives "0 cells"; only nouns that take a
// plain s fit.
std::string Count(std::size_t n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string KnownColumns() {
    std::string names;
    for (const PlanColumn column : DeviceColumns()) {
        names += (names.empty() ? "" : ", ") + std::string(ColumnName(column));
    }
    return names + ", " + std::string(ColumnName(PlanColumn::IpAddressShared));
}

// The columns the header names, in its order; problems for names that are
// none, names given twice, and a missing mac.
std::vector<PlanColumn> ReadHeader(const CsvRow& header, std::vector<PlanProblem>& problems) {
    const std::string place = LinePlace(header.line);
    std::vector<PlanColumn> columns;
    std::set<PlanColumn> named;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string& name = header.fields[i];
        // A field without a name is shown by its position counted from 1, so an empty third field
        // is reported as "3".
        const std::string shown = name.empty() ? std::to_string(i + 1) : name;
        const std::optional<PlanColumn> column = ColumnNamed(name);
        if (!column) {
            problems.push_back(
                {place, shown,
                 "No such column. The first row names the columns, among " + KnownColumns() + "."});
        } else if (!named.insert(*column).second) {
            problems.push_back({place, shown, "The column is named twice."});
        } else {
            // Refused names are left out, so positions here match the cells of a row only when the
            // header had no problem. ReadPlanCsv returns before using the columns otherwise.
            columns.push_back(*column);
        }
    }
    if (!named.contains(PlanColumn::Mac)) {
        problems.push_back({place, "", "No column mac: it says which device each row is for."});
    }
    return columns;
}

}  // namespace

PlanReading ReadPlanCsv(std::string_view text) {
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) {
        text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    }
    const CsvDocument document = ReadCsv(text);
    PlanReading reading;
    // With a fault and no rows, only the fault is reported, at the end.
    if (document.rows.empty() && !document.fault) {
        reading.problems.push_back(
            {LinePlace(1), "", "The plan is empty: it needs a header row that names its columns."});
    }
    if (!document.rows.empty()) {
        const std::vector<PlanColumn> columns = ReadHeader(document.rows.front(), reading.problems);
        // Nothing was reported before ReadHeader ran, since there is at least one row, so any
        // problem here is the header's.
        if (!reading.problems.empty()) {
            return reading;  // without its header, no cell can be placed
        }
        for (std::size_t r = 1; r < document.rows.size(); ++r) {
            const CsvRow& row = document.rows[r];
            PlanRow planned{LinePlace(row.line), {}};
            if (row.fields.size() != columns.size()) {
                reading.problems.push_back({planned.place, "",
                                            Count(row.fields.size(), "cell") +
                                                ", where the header names " +
                                                Count(columns.size(), "column") + "."});
                continue;
            }
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // Emptiness is tested before the apostrophe is dropped. An empty cell stays unset,
                // while a lone apostrophe becomes a set but empty text; the other way round the
                // two could not be told apart.
                if (!row.fields[i].empty()) {
                    planned.Cell(columns[i]) = FromSpreadsheetCell(row.fields[i]);
                }
            }
            reading.rows.push_back(std::move(planned));
        }
    }
    // Rows completed before the fault stay in the reading, so its problems must be looked at even
    // when it has rows.
    if (document.fault) {
        reading.problems.push_back({LinePlace(document.fault->line), "",
                                    "Not read any further: " + document.fault->what + "."});
    }
    return reading;
}

}  // namespace fernwick
