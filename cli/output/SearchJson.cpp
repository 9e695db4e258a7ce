/*
 * Writes a search result as one JSON document: compatible devices through DeviceObject, with any
 * conflict looked up by MAC, and incompatible ones in a shorter form. Texts go in as plain UTF-8,
 * and PrintJson escapes control characters at the end.
 */
#include "cli/output/SearchJson.h"

#include "cli/output/DeviceJson.h"
#include "protocol/MacText.h"
#include "protocol/TextCodePage.h"

namespace fernwick {
namespace {

Json IncompatibleObject(const LegacyDevice& device) {
    return {
        {"address", device.m_strAddress},
        {"mac", FormatMac(device.m_mac)},
        {"description", TextCodePage().ToUtf8(device.m_strDescription)},
        {"location", TextCodePage().ToUtf8(device.m_strLocation)},
    };
}

}  // namespace

std::string SearchJson(const DeviceList& devices, const std::vector<LegacyDevice>& incompatible,
                       const std::map<MacAddress, Conflict>& conflicts,
                       std::uint64_t lostDatagrams) {
    // Both lists exist from the start, so an empty one prints as [] and the keys keep this order
    // although the lists are filled later.
    Json document = {{"devices", Json::array()},
                     {"incompatible_devices", Json::array()},
                     {"lost_datagrams", lostDatagrams}};
    for (const DeviceEntry& entry : devices) {
        Json device = DeviceObject(entry);
        if (const auto conflict = conflicts.find(entry.m_record.mac());
            conflict != conflicts.end()) {
            // The inner pair of braces makes a key and value, the outer pair the object around it.
            // Entries with the same MAC get the same addresses.
            device["conflict"] = {{"addresses", conflict->second.m_addresses}};
        }
        document["devices"].push_back(std::move(device));
    }
    for (const LegacyDevice& device : incompatible) {
        document["incompatible_devices"].push_back(IncompatibleObject(device));
    }
    return PrintJson(document);
}

}  // namespace fernwick
