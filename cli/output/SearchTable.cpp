#include "cli/output/SearchTable.h"

#include <algorithm>
#include <array>

#include "locator/ConflictText.h"
#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/Windows1252.h"

namespace fernwick {
namespace {

constexpr std::size_t COLUMNS = 6;
using Row = std::array<std::string, COLUMNS>;

constexpr const char* GAP = "  ";

// The columns a text takes: every character of Windows-1252, escapes
// included, takes one, and each is one UTF-8 sequence.
std::size_t Width(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    }));
}

Row DeviceRow(const DeviceEntry& entry) {
    const DeviceRecord& record = entry.m_record;
    return {entry.m_strAddress,
            FormatMac(record.mac()),
            Windows1252ToEscapedUtf8(record.description()),
            Windows1252ToEscapedUtf8(record.location()),
            FormatIpv4(record.ip_address()),
            (record.flags() & FLAG_DHCP) != 0 ? "on" : "off"};
}

Row IncompatibleRow(const LegacyDevice& device) {
    return {device.m_strAddress,
            FormatMac(device.m_mac),
            Windows1252ToEscapedUtf8(device.m_strDescription),
            Windows1252ToEscapedUtf8(device.m_strLocation),
            "incompatible",
            "-"};
}

}  // namespace

std::string SearchTable(const DeviceList& devices, const std::vector<LegacyDevice>& incompatible,
                        const std::map<MacAddress, Conflict>& conflicts) {
    std::vector<Row> rows = {{"ADDRESS", "MAC", "DESCRIPTION", "LOCATION", "IP ADDRESS", "DHCP"}};
    std::transform(devices.begin(), devices.end(), std::back_inserter(rows), DeviceRow);
    std::transform(incompatible.begin(), incompatible.end(), std::back_inserter(rows),
                   IncompatibleRow);
    std::array<std::size_t, COLUMNS> widths{};
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < COLUMNS; ++column) {
            widths[column] = std::max(widths[column], Width(row[column]));
        }
    }
    std::string table;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < COLUMNS; ++column) {
            if (column > 0) {
                line += GAP;
            }
            line += row[column];
            if (column + 1 < COLUMNS) {
                line.append(widths[column] - Width(row[column]), ' ');
            }
        }
        table += line + "\n";
    }
    for (const DeviceEntry& entry : devices) {
        if (const auto conflict = conflicts.find(entry.m_record.mac());
            conflict != conflicts.end()) {
            table += "Conflict: " + ConflictText(conflict->first, conflict->second) + "\n";
        }
    }
    return table;
}

}  // namespace fernwick
