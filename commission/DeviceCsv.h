#pragma once

#include <string>

#include "protocol/DeviceEntry.h"

// Device lists in CSV, UTF-8 and without a byte order mark: the header of
// DeviceColumns, then one record per device in list order; every record ends
// with CR LF (Csv.h). The device's texts are converted from the code page to
// UTF-8 and written in their spreadsheet form (SpreadsheetText.h), so no
// text becomes a formula and ReadPlan gives every text back byte for byte;
// the other cells (MAC, addresses, true/false, ports) never need it.
namespace fernwick {

// Who reads a device list: a program (a file or a pipe, then apply or a
// spreadsheet) gets every text as the device holds it; a terminal gets the
// texts' control characters escaped as everywhere else the texts are shown
// (CodePage::EscapeControls), since a text any host on the segment can send
// must not move the cursor or rewrite the screen of whoever reads it.
enum class CsvReader { Program, Terminal };

// What `search --format csv` writes.
std::string DeviceCsv(const DeviceList& devices, CsvReader reader = CsvReader::Program);

// A restore file: the same, with the column ip_address_shared last, "true"
// for the devices that SharedAddresses marks and "false" for the others.
std::string RestoreCsv(const DeviceList& devices);

}  // namespace fernwick
