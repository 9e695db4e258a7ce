#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "locator/Locator.h"

namespace fernwick {

// The devices a search found as a table for people: a heading line, one line
// per device in order of arrival, then one per announcement of an
// incompatible device, marked "incompatible" in place of its IP address. The
// columns ADDRESS, MAC, DESCRIPTION, LOCATION, IP ADDRESS (the device's
// configured address) and DHCP ("on", "off") are aligned, two spaces apart,
// without spaces at the end of a line. Texts as TerminalText writes them:
// UTF-8, control characters as "\x" escapes. Below the table, one line for
// each device with a conflict, in list order: "Conflict: " and ConflictText.
// Every line ends in "\n".
//
// With `columns`, those of the terminal that shows the table, a table wider
// than that takes the columns from its device texts, the widest of
// DESCRIPTION and LOCATION first, down to their headings' widths: a text cut
// ends in "…". Addresses and MACs are never cut. Without (a file, a pipe),
// every text is whole.
std::string SearchTable(const DeviceList& devices, const std::vector<LegacyDevice>& incompatible,
                        const std::map<MacAddress, Conflict>& conflicts,
                        std::optional<std::size_t> columns);

}  // namespace fernwick
