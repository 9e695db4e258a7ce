/*
 * Lays out a search result as a table with conflict lines below it. Devices of both kinds become
 * rows of finished, escaped text, the widths are measured over those rows, and Narrow may then
 * shrink the two device text columns. Fitted cuts the cells to the final widths just before they
 * are padded, so measuring must come first and cutting last.
 */
#include "cli/output/SearchTable.h"

#include <algorithm>
#include <array>

#include "cli/console/TerminalText.h"
#include "locator/ConflictText.h"
#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"
#include "protocol/Utf8.h"

namespace fernwick {
namespace {

constexpr std::size_t COLUMNS = 6;
using Row = std::array<std::string, COLUMNS>;

constexpr const char* GAP = "  ";
// Must equal the length of GAP, or LineWidth would misjudge when the table fits.
constexpr std::size_t GAP_WIDTH = 2;

// The columns of the device texts, which give way on a narrow terminal.
constexpr std::size_t DESCRIPTION = 2;
constexpr std::size_t LOCATION = 3;

constexpr const char* CUT = "\u2026";  // …

using Widths = std::array<std::size_t, COLUMNS>;

// Six columns have five gaps, so the widths of the cells are added to 10.
std::size_t LineWidth(const Widths& widths) {
    std::size_t width = GAP_WIDTH * (COLUMNS - 1);
    for (const std::size_t column : widths) {
        width += column;
    }
    return width;
}

// Takes columns from the wider device text, one at a time, until the line
// fits `columns` or neither text can give more than its heading.
void Narrow(Widths& widths, const Row& heading, std::size_t columns) {
    while (LineWidth(widths) > columns) {
        // On a tie DESCRIPTION gives way. With DESCRIPTION at 20, LOCATION at 25 and 7 columns too
        // many, LOCATION drops to 20, then each gives one, which leaves both at 19.
        const std::size_t wider = widths[LOCATION] > widths[DESCRIPTION] ? LOCATION : DESCRIPTION;
        const std::size_t other = wider == LOCATION ? DESCRIPTION : LOCATION;
        if (widths[wider] > TerminalColumns(heading[wider])) {
            --widths[wider];
        } else if (widths[other] > TerminalColumns(heading[other])) {
            --widths[other];
        } else {
            // The other columns are never narrowed, so the table may stay wider than the terminal.
            return;
        }
    }
}

// `utf8` in at most `width` columns: cut, it ends in "…".
std::string Fitted(const std::string& utf8, std::size_t width) {
    if (TerminalColumns(utf8) <= width) {
        return utf8;
    }
    std::string kept;
    std::size_t used = 0;
    for (const char byte : utf8) {
        const bool starts = (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
        // Stops at the character that would fill the last column, which the ellipsis needs:
        // "abcdefg" in 5 columns becomes "abcd…". Continuation bytes are not counted and follow
        // their first byte, so no character is split. The width must be at least 1, which the
        // headings ensure.
        if (starts && ++used == width) {
            break;
        }
        kept += byte;
    }
    // Avoids a space before the ellipsis; the result may then be narrower than `width`, and the
    // caller pads it.
    while (kept.ends_with(' ')) {
        kept.pop_back();
    }
    return kept + CUT;
}

Row DeviceRow(const DeviceEntry& entry) {
    const DeviceRecord& record = entry.m_record;
    return {entry.m_strAddress,
            FormatMac(record.mac()),
            TextCodePage().ToEscapedUtf8(record.description()),
            TextCodePage().ToEscapedUtf8(record.location()),
            FormatIpv4(record.ip_address()),
            (record.flags() & FLAG_DHCP) != 0 ? "on" : "off"};
}

// Fills the same six cells as DeviceRow, with fixed words in the last two, so both kinds share one
// set of columns.
Row IncompatibleRow(const LegacyDevice& device) {
    return {device.m_strAddress,
            FormatMac(device.m_mac),
            TextCodePage().ToEscapedUtf8(device.m_strDescription),
            TextCodePage().ToEscapedUtf8(device.m_strLocation),
            "incompatible",
            "-"};
}

}  // namespace

std::string SearchTable(const DeviceList& devices, const std::vector<LegacyDevice>& incompatible,
                        const std::map<MacAddress, Conflict>& conflicts,
                        std::optional<std::size_t> columns) {
    // As a row of its own the heading sets the least width of each column, the limit down to which
    // Narrow can go.
    std::vector<Row> rows = {{"ADDRESS", "MAC", "DESCRIPTION", "LOCATION", "IP ADDRESS", "DHCP"}};
    std::transform(devices.begin(), devices.end(), std::back_inserter(rows), DeviceRow);
    std::transform(incompatible.begin(), incompatible.end(), std::back_inserter(rows),
                   IncompatibleRow);
    Widths widths{};
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < COLUMNS; ++column) {
            widths[column] = std::max(widths[column], TerminalColumns(row[column]));
        }
    }
    // Without a limit the widths stay those of the longest cells, and Fitted returns each text
    // whole.
    if (columns) {
        Narrow(widths, rows.front(), *columns);
    }
    std::string table;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < COLUMNS; ++column) {
            if (column > 0) {
                line += GAP;
            }
            const std::string text = Fitted(row[column], widths[column]);
            line += text;
            if (column + 1 < COLUMNS) {
                // Fitted returns at most the column's width, so this unsigned subtraction cannot
                // wrap around.
                line.append(widths[column] - TerminalColumns(text), ' ');
            }
        }
        table += line + "\n";
    }
    // Conflict lines are added after the layout and are neither measured nor cut.
    for (const DeviceEntry& entry : devices) {
        if (const auto conflict = conflicts.find(entry.m_record.mac());
            conflict != conflicts.end()) {
            table += "Conflict: " + ConflictText(conflict->first, conflict->second) + "\n";
        }
    }
    return table;
}

}  // namespace fernwick
