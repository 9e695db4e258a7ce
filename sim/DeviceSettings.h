#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/DeviceRecord.h"
#include "protocol/RecordLayout.h"
#include "sim/Faults.h"
#include "sim/Reply.h"

namespace fernwick::sim {

// A device of the current family answers with the 304-byte record; an older
// one with the 138-byte announcement, and it cannot be configured.
enum class DeviceKind { NORMAL, LEGACY };

// Everything a simulated device is and does. The network parameters are the
// device's current ones: an accepted configuration changes them. Texts are
// single-byte characters of the code page, as on the wire; IPv4 addresses are
// numbers with the first octet most significant, as in the record.
struct DeviceSettings {
    DeviceKind kind = DeviceKind::NORMAL;
    MacAddress mac{};
    std::string description = "Fernwick simulated device";
    std::string location;
    std::uint32_t ip_address = 0;
    std::uint32_t subnet_mask = 0;
    std::uint32_t gateway = 0;
    std::uint32_t dns = 0;
    std::uint16_t http_port = 80;
    std::uint16_t modbus_port = 502;
    std::uint16_t flags = 0;  // FLAG_DHCP, FLAG_NETBIOS and any further bits
    std::string netbios_name;
    std::string domain_name;
    std::string user_name = "admin";
    std::string password = "admin";
    // The address the device's answers leave from, when it exists on an
    // interface of the host.
    std::optional<std::uint32_t> source_address;
    ReplyRoute route = ReplyRoute::TO_SENDER;
    // Right configure requests answered with a new nonce before one is taken.
    unsigned negotiations = 0;
    Faults faults;

    friend bool operator==(const DeviceSettings&, const DeviceSettings&) = default;
};

}  // namespace fernwick::sim
