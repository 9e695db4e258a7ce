/*
 * Writes the found devices as CSV through RestoreCsv or as a JSON document that adds the
 * shared-address mark to each DeviceObject.
 */
#include "cli/output/RestoreFile.h"

#include "cli/output/DeviceJson.h"
#include "commission/DeviceCsv.h"
#include "commission/SharedAddresses.h"

namespace fernwick {

std::string RestoreText(const DeviceList& found, bool json) {
    if (!json) {
        return RestoreCsv(found);
    }
    // Read by the same index as `found`, so the two must keep the same order.
    const std::vector<bool> shared = SharedAddresses(found);
    Json devices = Json::array();
    for (std::size_t i = 0; i < found.size(); ++i) {
        Json device = DeviceObject(found[i]);
        // An element of a vector<bool> may be a proxy object; the cast makes it a JSON boolean.
        device["ip_address_shared"] = static_cast<bool>(shared[i]);
        devices.push_back(std::move(device));
    }
    return PrintJson({{"devices", std::move(devices)}}) + "\n";
}

}  // namespace fernwick
