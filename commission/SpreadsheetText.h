#pragma once

#include <string>
#include <string_view>

// A device text in a cell that a spreadsheet shows as text, never runs as a
// formula, and that reads back byte for byte.
//
// A spreadsheet takes a cell that begins with "=", "+", "-", "@", Tab or CR
// for a formula (or for the start of one). Such a text, and one that begins
// with an apostrophe itself, is written with one apostrophe before it; so is
// the empty text, which would otherwise look like an empty cell (which a plan
// reads as "keep the device's value"). Reading drops one leading apostrophe,
// and only that. The apostrophe is the mark spreadsheets use for "this is
// text", and it stays visible in the cell, so an edited cell keeps it too.
//
//   text      cell
//   =1+1      '=1+1
//   'quoted   ''quoted
//   (empty)   '
//   Hall A    Hall A
namespace fernwick {

std::string ToSpreadsheetCell(std::string_view text);
std::string FromSpreadsheetCell(std::string_view cell);

}  // namespace fernwick
