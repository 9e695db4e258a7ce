/*
 * Counts the devices per address in a first pass and flags those with a count above one in a
 * second. The flags follow the order of `devices`, so flag i belongs to device i.
 */
#include "commission/SharedAddresses.h"

#include <map>

namespace fernwick {

std::vector<bool> SharedAddresses(const DeviceList& devices) {
    std::map<std::uint32_t, int> holders;
    for (const DeviceEntry& entry : devices) {
        ++holders[entry.m_record.ip_address()];
    }
    std::vector<bool> shared;
    shared.reserve(devices.size());
    for (const DeviceEntry& entry : devices) {
        shared.push_back(holders[entry.m_record.ip_address()] > 1);
    }
    return shared;
}

}  // namespace fernwick
