/*
 * Checks the rows of a plan that has been read and turns them into planned devices. A RowCheck
 * handles one row and adds its problems to a list shared by the whole plan, so one pass can report
 * several errors. The map of MACs is also shared between rows, which lets a later row be
 * recognized as a duplicate of an earlier one. Each row yields a device even if it has problems,
 * so a caller must look at the problems before using the devices.
 */
#include "commission/CheckPlan.h"

#include <map>

#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

constexpr const char* MAC_REQUIRED = "Please enter the device's MAC address.";
constexpr const char* NOT_A_MAC =
    "Please enter a MAC address of six pairs of hexadecimal digits joined by colons.";

// Keeps references to the row and the problem list, so both must outlive it. Meant for one call of
// Check, since settings are appended to the device it holds.
class RowCheck {
  public:
    RowCheck(const PlanRow& row, std::vector<PlanProblem>& problems)
        : m_row(row), m_problems(problems) {
        m_device.place = row.place;
    }

    PlannedDevice Check(std::map<MacAddress, std::string>& seen) {
        CheckMac(seen);
        for (const PlanColumn column : DeviceColumns()) {
            const std::optional<std::string>& cell = m_row.Cell(column);
            // The MAC has been dealt with by CheckMac, and a column the row does not give leaves
            // the device's field as it was.
            if (cell && column != PlanColumn::Mac) {
                CheckCell(column, *cell);
            }
        }
        if (const auto& shared = m_row.Cell(PlanColumn::IpAddressShared)) {
            const std::optional<bool> value = ReadTrueOrFalse(*shared);
            if (!value) {
                Refuse(PlanColumn::IpAddressShared, std::string(CELL_NOT_TRUE_OR_FALSE_MESSAGE));
            }
            // An unreadable cell counts as false, but its problem is already recorded.
            m_device.ip_address_shared = value.value_or(false);
        }
        return m_device;
    }

  private:
    void Refuse(PlanColumn column, std::string message) {
        m_problems.push_back({m_row.place, std::string(ColumnName(column)), std::move(message)});
    }

    void CheckMac(std::map<MacAddress, std::string>& seen) {
        const std::optional<std::string>& cell = m_row.Cell(PlanColumn::Mac);
        if (!cell) {
            return Refuse(PlanColumn::Mac, MAC_REQUIRED);
        }
        const std::optional<MacAddress> mac = ParseMac(*cell);
        if (!mac) {
            return Refuse(PlanColumn::Mac, NOT_A_MAC);
        }
        // Set before the duplicate test, so a repeated MAC still appears in the device returned.
        m_device.mac = *mac;
        // emplace leaves an existing entry alone, so if rows 2, 5 and 9 share a MAC, the problems
        // of both 5 and 9 name the place of row 2.
        if (const auto [first, fresh] = seen.emplace(*mac, m_row.place); !fresh) {
            Refuse(PlanColumn::Mac, "The same MAC address as " + first->second + ".");
        }
    }

    void CheckCell(PlanColumn column, const std::string& cell) {
        if (const std::optional<ConfigField> field = SettingField(column)) {
            // Holds either the setting or the message refusing it; a refused cell adds no setting,
            // and the check goes on with the next column.
            auto read = ReadSetting(*field, cell);
            if (auto* refused = std::get_if<std::string>(&read)) {
                return Refuse(column, std::move(*refused));
            }
            m_device.settings.push_back(std::get<PlanSetting>(std::move(read)));
        } else if (column == PlanColumn::Address) {
            // Parsed only to test it; the device keeps the address as the text given.
            if (!ParseIpv4(cell)) {
                return Refuse(column, std::string(NOT_AN_ADDRESS_MESSAGE));
            }
            m_device.address = cell;
        } else if (column == PlanColumn::Description) {
            // The result is empty if the text does not fit the device code page, and the
            // description then stays unset.
            m_device.description = TextCodePage().FromUtf8(cell);
            if (!m_device.description) {
                Refuse(column, OutsideCodePageMessage());
            }
        }
    }

    const PlanRow& m_row;
    std::vector<PlanProblem>& m_problems;
    PlannedDevice m_device;
};

}  // namespace

PlanCheck CheckPlan(const PlanReading& reading) {
    // Starts with a copy of the problems found in reading, so those come before the ones found
    // here.
    PlanCheck check{{}, reading.problems};
    std::map<MacAddress, std::string> seen;  // each MAC with the place it was first given
    for (const PlanRow& row : reading.rows) {
        check.devices.push_back(RowCheck(row, check.problems).Check(seen));
    }
    return check;
}

}  // namespace fernwick
