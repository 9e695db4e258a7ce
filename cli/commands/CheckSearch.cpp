/*
 * Runs whole searches one after another on one socket, each with a new window and Locator, and
 * gathers the accepted answers in one map. That map outlives each Locator, so a device heard in
 * one search still counts if a later one misses it. Collect reads the Locator after each tick,
 * which lets the loop end in the middle of a search.
 */
#include "cli/commands/CheckSearch.h"

#include <ostream>

#include "cli/commands/ConsoleWindow.h"
#include "locator/Locator.h"

namespace fernwick {
namespace {

// What the search has heard so far of the awaited devices, into `checked`.
void Collect(const Locator& locator, const AwaitedDevices& awaited,
             std::map<MacAddress, DeviceRecord>& checked) {
    for (const DeviceEntry& device : locator.Devices()) {
        const MacAddress mac = device.m_record.mac();
        const auto addresses = awaited.find(mac);
        if (addresses == awaited.end()) {
            continue;
        }
        // A conflict also takes back a record accepted on an earlier tick or in an earlier search.
        if (locator.ConflictOf(mac) != nullptr) {
            checked.erase(mac);
        } else if (addresses->second.contains(device.m_strAddress)) {
            checked.insert_or_assign(mac, device.m_record);
        }
    }
}

}  // namespace

std::map<MacAddress, DeviceRecord> RunCheckSearch(DatagramEndpoint& socket, const TickPace& pace,
                                                  const AwaitedDevices& awaited,
                                                  std::chrono::steady_clock::time_point deadline) {
    std::map<MacAddress, DeviceRecord> checked;
    bool first = true;
    while (first || std::chrono::steady_clock::now() < deadline) {
        std::ostream discard(nullptr);
        ConsoleWindow window(discard);
        Locator locator(window, socket);
        locator.OnSearch();
        while (window.Ticking()) {
            pace();
            locator.OnTimer();
            Collect(locator, awaited, checked);
            // Collect inserts only awaited MACs, so equal sizes mean that each has answered. With
            // nothing awaited, this holds after the first tick.
            if (checked.size() == awaited.size()) {
                return checked;
            }
            if (!first && std::chrono::steady_clock::now() >= deadline) {
                return checked;
            }
        }
        first = false;
    }
    return checked;
}

}  // namespace fernwick
