#pragma once

#include <string>
#include <vector>

#include "protocol/DeviceEntry.h"

// The labels by which the user tells the found devices apart when choosing
// the one to configure.
namespace fernwick {

// "00:1A:2B:3C:4D:5E - <location> - <description>": the entry's six MAC bytes
// in record order, then its location and description texts as the record
// holds them (bytes of the code page, read up to the first NUL or the field's end).
std::string SelectionLabel(const DeviceEntry& entry);

// One label per entry, in list order: label i describes entry i.
std::vector<std::string> SelectionLabels(const DeviceList& devices);

}  // namespace fernwick
