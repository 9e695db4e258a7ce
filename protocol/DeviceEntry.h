#pragma once

#include <string>
#include <vector>

#include "protocol/DeviceRecord.h"

namespace fernwick {

// One device: who sent the record, the password typed for it (empty for an
// entry made from a reply), and the record itself.
struct DeviceEntry {
    std::string m_strAddress;  // sender's IPv4 address, dotted decimal
    std::string m_strPassword;
    DeviceRecord m_record;

    friend bool operator==(const DeviceEntry&, const DeviceEntry&) = default;
};

// In order of arrival; no two entries share a MAC.
using DeviceList = std::vector<DeviceEntry>;

}  // namespace fernwick
