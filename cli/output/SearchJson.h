#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "locator/Locator.h"

namespace fernwick {

// The devices a search found, as one JSON document in UTF-8:
//   {"devices": [{"address", "mac", "description", "location", "ip_address",
//                 "subnet_mask", "gateway", "dns", "http_port", "modbus_port",
//                 "dhcp", "netbios", "netbios_name", "domain_name"}, ...],
//    "incompatible_devices": [{"address", "mac", "description", "location"}, ...],
//    "lost_datagrams": N}
// in order of arrival, an incompatible device once per announcement; N the
// datagrams that came in during the search but were lost unread, among
// which answers may have been. A device with a conflict has one key more,
// "conflict": {"addresses": [...]}, every address its MAC was heard from.
// Control characters in the devices' texts, DEL and C1 included, are \u
// escapes, so the document is safe on a terminal too.
std::string SearchJson(const DeviceList& devices, const std::vector<LegacyDevice>& incompatible,
                       const std::map<MacAddress, Conflict>& conflicts,
                       std::uint64_t lostDatagrams);

}  // namespace fernwick
