#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/ConfigFields.h"
#include "protocol/DeviceEntry.h"

// The columns of a device list, named as the search's JSON names a device's
// keys, so that an export, an edited plan and a restore file read alike.
namespace fernwick {

enum class PlanColumn {
    Mac,
    Address,      // the sender's address: the device's own, reported, never sent
    Description,  // the device's own, reported, never sent
    Location,
    Dhcp,
    IpAddress,
    SubnetMask,
    Gateway,
    Dns,
    HttpPort,
    ModbusPort,
    NetBios,
    NetBiosName,
    DomainName,
    // Restore files only: "true" where the device shared its IP address with
    // other devices of the file when it was written (see SharedAddresses).
    IpAddressShared,
};

inline constexpr std::size_t PLAN_COLUMN_COUNT = 15;

// The columns of a device list as the search exports it, in header order:
// mac, address, description, location, dhcp, ip_address, subnet_mask,
// gateway, dns, http_port, modbus_port, netbios, netbios_name, domain_name.
std::span<const PlanColumn> DeviceColumns();

// The columns that go into a configuration, in the order of DeviceColumns.
std::span<const PlanColumn> SettingColumns();

std::string_view ColumnName(PlanColumn column);
std::optional<PlanColumn> ColumnNamed(std::string_view name);

// The field of the configuration dialog that a setting column types into;
// nothing for the columns that are no settings.
std::optional<ConfigField> SettingField(PlanColumn column);

// The column a field of the dialog is shown in; nothing for the user name and
// the password, which no device list holds.
std::optional<PlanColumn> ColumnOfField(ConfigField field);

// Whether the column holds one of the device's texts, which the files give
// in UTF-8 and the record holds in the code page.
bool IsTextColumn(PlanColumn column);

// What the column says of `entry`, in the code page as the record holds its
// texts: the MAC as "00:1A:2B:3C:4D:5E", addresses dotted, "true" or
// "false", ports in decimal. One of DeviceColumns only.
std::string ColumnValue(const DeviceEntry& entry, PlanColumn column);

}  // namespace fernwick
