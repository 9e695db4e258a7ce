#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "protocol/DeviceEntry.h"

// The pieces of the JSON documents of `fernwick`, so that a device reads the
// same in each.
namespace fernwick {

using Json = nlohmann::ordered_json;

// {"address", "mac", "description", "location", "ip_address", "subnet_mask",
//  "gateway", "dns", "http_port", "modbus_port", "dhcp", "netbios",
//  "netbios_name", "domain_name"}: the entry's sender and its record's fields
// as the configuration dialog shows them, the texts in UTF-8.
Json DeviceObject(const DeviceEntry& entry);

// The document as printed: indented, and every control character of the
// devices' texts, DEL and C1 included, a \u escape, so that it is safe on a
// terminal too.
std::string PrintJson(const Json& document);

}  // namespace fernwick
