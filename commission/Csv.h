#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Comma-separated values as RFC 4180 has them: fields that hold a comma, a
// double quote, CR or LF are enclosed in double quotes, a double quote in them
// doubled; every record ends with CR LF. Bytes pass through untouched, so the
// form carries UTF-8 as it carries anything else.
namespace fernwick {

// One field as written: quoted only when it must be.
std::string CsvField(std::string_view text);

// The fields joined by commas, and CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);

struct CsvRow {
    std::size_t line;  // where the record begins, from 1
    std::vector<std::string> fields;

    friend bool operator==(const CsvRow&, const CsvRow&) = default;
};

struct CsvFault {
    std::size_t line;
    std::string what;

    friend bool operator==(const CsvFault&, const CsvFault&) = default;
};

// What was read of a document: its records in order, and the first fault of
// its form, after which nothing more is read.
struct CsvDocument {
    std::vector<CsvRow> rows;
    std::optional<CsvFault> fault;
};

// Reads `text` as RFC 4180 does, and as spreadsheets write it besides: a
// record may end with CR LF, LF or CR (also inside a quoted field, where the
// ending is part of the field), the last one may end without. Lines with
// nothing on them are no records. Faults: a double quote inside a field that
// does not begin with one, a quoted field that is not closed, anything but a
// comma or a line end after the quote that closes a field.
CsvDocument ReadCsv(std::string_view text);

}  // namespace fernwick
