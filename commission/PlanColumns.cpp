/*
 * Holds the one table that ties each column to its name and its dialog field, and reads a column's
 * value out of a device entry. Lookups by column index the table directly; lookups by name or by
 * field search it. Two shorter lists pick the columns that are exported and those that are sent,
 * and their order is the order of headers, changes and comparisons elsewhere. A new column needs
 * its place in the enum, PLAN_COLUMN_COUNT, the table, the lists it belongs to, and ColumnValue.
 */
#include "commission/PlanColumns.h"

#include <algorithm>
#include <array>

#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"

namespace fernwick {
namespace {

// `field` is empty for a column that types into no field of the dialog.
struct ColumnInfo {
    PlanColumn column;
    std::string_view name;
    std::optional<ConfigField> field;
};

// In PlanColumn order, so that a column is its own index.
constexpr std::array<ColumnInfo, PLAN_COLUMN_COUNT> COLUMNS{{
    {PlanColumn::Mac, "mac", std::nullopt},
    {PlanColumn::Address, "address", std::nullopt},
    {PlanColumn::Description, "description", std::nullopt},
    {PlanColumn::Location, "location", ConfigField::Location},
    {PlanColumn::Dhcp, "dhcp", ConfigField::UseDhcp},
    {PlanColumn::IpAddress, "ip_address", ConfigField::IpAddress},
    {PlanColumn::SubnetMask, "subnet_mask", ConfigField::SubnetMask},
    {PlanColumn::Gateway, "gateway", ConfigField::Gateway},
    {PlanColumn::Dns, "dns", ConfigField::Dns},
    {PlanColumn::HttpPort, "http_port", ConfigField::HttpPort},
    {PlanColumn::ModbusPort, "modbus_port", ConfigField::ModbusPort},
    {PlanColumn::NetBios, "netbios", ConfigField::UseNetBios},
    {PlanColumn::NetBiosName, "netbios_name", ConfigField::NetBiosName},
    {PlanColumn::DomainName, "domain_name", ConfigField::DomainName},
    {PlanColumn::IpAddressShared, "ip_address_shared", std::nullopt},
}};

// Every column but IpAddressShared, which only a restore file adds. Changing the order changes the
// header and the cells of every export together.
constexpr std::array DEVICE_COLUMNS = {
    PlanColumn::Mac,         PlanColumn::Address,    PlanColumn::Description, PlanColumn::Location,
    PlanColumn::Dhcp,        PlanColumn::IpAddress,  PlanColumn::SubnetMask,  PlanColumn::Gateway,
    PlanColumn::Dns,         PlanColumn::HttpPort,   PlanColumn::ModbusPort,  PlanColumn::NetBios,
    PlanColumn::NetBiosName, PlanColumn::DomainName,
};

// The same order without mac, address and description. These are exactly the columns that have a
// field in the table, and the two must stay in step.
constexpr std::array SETTING_COLUMNS = {
    PlanColumn::Location, PlanColumn::Dhcp,        PlanColumn::IpAddress,  PlanColumn::SubnetMask,
    PlanColumn::Gateway,  PlanColumn::Dns,         PlanColumn::HttpPort,   PlanColumn::ModbusPort,
    PlanColumn::NetBios,  PlanColumn::NetBiosName, PlanColumn::DomainName,
};

// Run by the compiler for the assertion below, since Info relies on each entry standing at its own
// index.
constexpr bool InColumnOrder() {
    for (std::size_t i = 0; i < COLUMNS.size(); ++i) {
        if (static_cast<std::size_t>(COLUMNS[i].column) != i) {
            return false;
        }
    }
    return true;
}
// Catches a forgotten entry as well as a swapped one: with 14 entries written for 15 places, the
// last would be zero-filled, its column would read as Mac (0) instead of 14, and the build would
// stop.
static_assert(InColumnOrder());

// The index is not checked: `column` must be one of the enumerators.
const ColumnInfo& Info(PlanColumn column) {
    return COLUMNS[static_cast<std::size_t>(column)];
}

// True when `bit` is set in the record's flags, whatever the other bits are.
std::string Flag(const DeviceRecord& record, std::uint16_t bit) {
    return (record.flags() & bit) != 0 ? "true" : "false";
}

}  // namespace

// A view of a constant array that lasts as long as the program, so callers may keep it.
std::span<const PlanColumn> DeviceColumns() {
    return DEVICE_COLUMNS;
}

std::span<const PlanColumn> SettingColumns() {
    return SETTING_COLUMNS;
}

std::string_view ColumnName(PlanColumn column) {
    return Info(column).name;
}

// The name must match exactly, letter case included: "mac" is found, "MAC" is not.
std::optional<PlanColumn> ColumnNamed(std::string_view name) {
    const auto* info = std::find_if(COLUMNS.begin(), COLUMNS.end(),
                                    [name](const ColumnInfo& i) { return i.name == name; });
    return info != COLUMNS.end() ? std::optional(info->column) : std::nullopt;
}

std::optional<ConfigField> SettingField(PlanColumn column) {
    return Info(column).field;
}

// An empty optional never equals a field, so the columns without one are passed over. A field that
// no column has, such as the user name, gives nothing.
std::optional<PlanColumn> ColumnOfField(ConfigField field) {
    const auto* info = std::find_if(COLUMNS.begin(), COLUMNS.end(),
                                    [field](const ColumnInfo& i) { return i.field == field; });
    return info != COLUMNS.end() ? std::optional(info->column) : std::nullopt;
}

bool IsTextColumn(PlanColumn column) {
    return column == PlanColumn::Description || column == PlanColumn::Location ||
           column == PlanColumn::NetBiosName || column == PlanColumn::DomainName;
}

// Both sides of a comparison go through here, so two records differ in a column exactly when these
// texts do.
std::string ColumnValue(const DeviceEntry& entry, PlanColumn column) {
    const DeviceRecord& record = entry.m_record;
    switch (column) {
        case PlanColumn::Mac:
            return FormatMac(record.mac());
        case PlanColumn::Address:
            // The one value taken from the entry itself; the others come from its record.
            return entry.m_strAddress;
        case PlanColumn::Description:
            return record.description();
        case PlanColumn::Location:
            return record.location();
        case PlanColumn::Dhcp:
            return Flag(record, FLAG_DHCP);
        case PlanColumn::IpAddress:
            return FormatIpv4(record.ip_address());
        case PlanColumn::SubnetMask:
            return FormatIpv4(record.subnet_mask());
        case PlanColumn::Gateway:
            return FormatIpv4(record.gateway());
        case PlanColumn::Dns:
            return FormatIpv4(record.dns());
        case PlanColumn::HttpPort:
            return std::to_string(record.http_port());
        case PlanColumn::ModbusPort:
            return std::to_string(record.modbus_port());
        case PlanColumn::NetBios:
            return Flag(record, FLAG_NETBIOS);
        case PlanColumn::NetBiosName:
            return record.netbios_name();
        case PlanColumn::DomainName:
            return record.domain_name();
        case PlanColumn::IpAddressShared:  // a mark of the file, not of the device
            break;
    }
    return {};
}

}  // namespace fernwick
