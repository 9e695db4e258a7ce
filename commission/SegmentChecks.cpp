/*
 * Looks for address clashes and subnet mistakes in a plan, using the devices found and the probes
 * made. CheckSegment builds a SegmentReview, whose constructor indexes the plan and the probes,
 * and Check then walks the plan. NewAddress decides whether a device is compared with other
 * planned devices, found devices and probed hosts; ChangesItsAddressing decides whether its subnet
 * is checked. AddressesToProbe relies on the same NewAddress, so its list covers the addresses
 * that CheckProbe looks up later.
 */
#include "commission/SegmentChecks.h"

#include <algorithm>
#include <map>
#include <set>

#include "protocol/Ipv4Text.h"
#include "protocol/MacText.h"

namespace fernwick {
namespace {

const std::string IP_ADDRESS(ColumnName(PlanColumn::IpAddress));
const std::string GATEWAY(ColumnName(PlanColumn::Gateway));

bool UsesDhcp(const DeviceRecord& record) {
    return (record.flags() & FLAG_DHCP) != 0;
}

// Whether the device gives up the address it holds now.
bool LeavesItsAddress(const DevicePlan& device) {
    // Apart from getting a new static address, a device leaves its address by going from a static
    // one to DHCP. One that was on DHCP and stays there counts as keeping it.
    return NewAddress(device) ||
           (UsesDhcp(device.configured.m_record) && !UsesDhcp(device.found.m_record));
}

bool ChangesItsAddressing(const DevicePlan& device) {
    const DeviceRecord& before = device.found.m_record;
    const DeviceRecord& after = device.configured.m_record;
    return !UsesDhcp(after) &&
           (UsesDhcp(before) || before.ip_address() != after.ip_address() ||
            before.subnet_mask() != after.subnet_mask() || before.gateway() != after.gateway());
}

class SegmentReview {
  public:
    SegmentReview(std::span<const DevicePlan> plan, const DeviceList& found,
                  std::span<const AddressProbe> probes)
        : m_found(found) {
        // The whole plan is indexed before any check, because a device may clash with one that
        // comes later, or need an address that a later one gives up.
        for (const DevicePlan& device : plan) {
            m_planned[device.planned.mac] = &device;
            if (const auto address = NewAddress(device)) {
                m_newcomers[*address].push_back(&device);
            }
            if (device.planned.ip_address_shared) {
                m_shared.insert({device.configured.m_record.ip_address(), device.planned.mac});
            }
        }
        for (const AddressProbe& probe : probes) {
            m_probes[probe.address] = &probe;
        }
    }

    // `plan` must be the very span given to the constructor, since CheckNewAddress tells devices
    // apart by their place in memory. The result is moved out, so a review serves for one call.
    SegmentCheck Check(std::span<const DevicePlan> plan) {
        for (const DevicePlan& device : plan) {
            if (const auto address = NewAddress(device)) {
                CheckNewAddress(device, *address);
            }
            if (ChangesItsAddressing(device)) {
                CheckSubnet(device);
            }
        }
        return std::move(m_result);
    }

  private:
    void Problem(const DevicePlan& device, const std::string& column, std::string message) {
        m_result.problems.push_back({device.planned.place, column, std::move(message)});
    }

    // Both devices must be marked for this same address; one mark alone excuses nothing.
    bool Shares(std::uint32_t address, const MacAddress& a, const MacAddress& b) const {
        return m_shared.contains({address, a}) && m_shared.contains({address, b});
    }

    const DeviceEntry* FoundDevice(const MacAddress& mac) const {
        const auto entry = std::find_if(m_found.begin(), m_found.end(),
                                        [&mac](const auto& e) { return e.m_record.mac() == mac; });
        return entry != m_found.end() ? &*entry : nullptr;
    }

    // Unless the plan moves the device off the address it holds now.
    bool KeepsItsAddress(const MacAddress& mac) const {
        // A found device that the plan does not mention keeps its address.
        const auto planned = m_planned.find(mac);
        return planned == m_planned.end() || !LeavesItsAddress(*planned->second);
    }

    // The record and the address the device answered from can differ, and either one counts. If
    // ParseIpv4 cannot read the text, its empty result equals no address and only the record
    // decides.
    static bool Holds(const DeviceEntry& entry, std::uint32_t address) {
        return entry.m_record.ip_address() == address || ParseIpv4(entry.m_strAddress) == address;
    }

    void CheckNewAddress(const DevicePlan& device, std::uint32_t address) {
        const MacAddress& mac = device.planned.mac;
        const std::string shown = FormatIpv4(address);
        std::string others;
        // The list holds `device` itself as well, which is skipped. Two devices planned for one
        // address give two problems, each naming the place of the other.
        for (const DevicePlan* other : m_newcomers[address]) {
            if (other != &device && !Shares(address, mac, other->planned.mac)) {
                others += (others.empty() ? "" : ", ") + other->planned.place;
            }
        }
        if (!others.empty()) {
            Problem(device, IP_ADDRESS,
                    "The IP address " + shown + " is planned for " + others + " too.");
        }
        std::set<MacAddress> holders;
        for (const DeviceEntry& entry : m_found) {
            const MacAddress other = entry.m_record.mac();
            // Because a holder that moves away does not count, two planned devices may swap their
            // static addresses.
            if (other != mac && Holds(entry, address) && KeepsItsAddress(other) &&
                !Shares(address, mac, other)) {
                holders.insert(other);
                Problem(device, IP_ADDRESS, HeldBy(shown, entry));
            }
        }
        // The holders go along so that a device reported here is not reported again when the probe
        // names it too.
        CheckProbe(device, address, holders);
    }

    static std::string HeldBy(const std::string& shown, const DeviceEntry& holder) {
        return "The IP address " + shown + " is held by " + FormatMac(holder.m_record.mac()) +
               " (answering from " + holder.m_strAddress + "), which keeps it.";
    }

    // What the link says of the address, beside what the devices said.
    void CheckProbe(const DevicePlan& device, std::uint32_t address,
                    const std::set<MacAddress>& reported) {
        const std::string shown = FormatIpv4(address);
        const auto found = m_probes.find(address);
        // Without an answer nothing is known about a holder, so the check ends in a notice. The
        // missing probe is tested first, as there is then no entry to read.
        if (found == m_probes.end() || found->second->answer == AddressProbe::Answer::NotProbed) {
            const std::string reason =
                found == m_probes.end() ? "no probe was made" : found->second->reason;
            m_result.notices.push_back(
                {device.planned.place, IP_ADDRESS,
                 "The IP address " + shown + " could not be probed: " + reason + "."});
            return;
        }
        const AddressProbe& probe = *found->second;
        const MacAddress& mac = device.planned.mac;
        // No problem if the address is free, or if its holder is the device itself, was already
        // reported from the search, or may share the address.
        if (probe.answer == AddressProbe::Answer::Free || probe.holder == mac ||
            reported.contains(probe.holder) || Shares(address, mac, probe.holder)) {
            return;
        }
        const DeviceEntry* listed = FoundDevice(probe.holder);
        // A host that the search did not find cannot be moved by the plan, so it always blocks the
        // address. A found device that keeps its address would have been reported already had its
        // record or answering address matched, so here only the link shows the clash.
        if (listed == nullptr) {
            Problem(device, IP_ADDRESS,
                    "The IP address " + shown + " is in use by a host on the link, " +
                        FormatMac(probe.holder) + ".");
        } else if (KeepsItsAddress(probe.holder)) {
            Problem(device, IP_ADDRESS, HeldBy(shown, *listed));
        }
    }

    void CheckSubnet(const DevicePlan& device) {
        const DeviceRecord& record = device.configured.m_record;
        const std::uint32_t address = record.ip_address();
        const std::uint32_t mask = record.subnet_mask();
        const std::uint32_t gateway = record.gateway();
        const std::string withMask = " with the mask " + FormatIpv4(mask);
        if (gateway != 0 && (gateway & mask) != (address & mask)) {
            Problem(device, GATEWAY,
                    "The gateway " + FormatIpv4(gateway) + " lies outside the subnet of " +
                        FormatIpv4(address) + withMask + ".");
        }
        const std::uint32_t host = ~mask;
        if (host < 3) {
            return;  // a subnet of one or two addresses has neither
        }
        if ((address & host) == 0 || (address & host) == host) {
            Problem(device, IP_ADDRESS,
                    "The IP address " + FormatIpv4(address) + " is the " +
                        ((address & host) == 0 ? "network" : "broadcast") +
                        " address of its subnet" + withMask + ".");
        }
    }

    // This reference and the pointers in the maps lead into the caller's data, so a review must
    // not outlive it; CheckSegment uses one only as a temporary.
    const DeviceList& m_found;
    std::map<MacAddress, const DevicePlan*> m_planned;
    std::map<std::uint32_t, std::vector<const DevicePlan*>> m_newcomers;
    std::set<std::pair<std::uint32_t, MacAddress>> m_shared;
    std::map<std::uint32_t, const AddressProbe*> m_probes;
    SegmentCheck m_result;
};

}  // namespace

std::optional<std::uint32_t> NewAddress(const DevicePlan& device) {
    const DeviceRecord& before = device.found.m_record;
    const DeviceRecord& after = device.configured.m_record;
    if (UsesDhcp(after) || (!UsesDhcp(before) && before.ip_address() == after.ip_address())) {
        return std::nullopt;
    }
    return after.ip_address();
}

std::vector<std::uint32_t> AddressesToProbe(std::span<const DevicePlan> plan) {
    // The set both sorts and removes duplicates, so two devices planned for one address lead to
    // one probe.
    std::set<std::uint32_t> addresses;
    for (const DevicePlan& device : plan) {
        if (const auto address = NewAddress(device)) {
            addresses.insert(*address);
        }
    }
    return {addresses.begin(), addresses.end()};
}

SegmentCheck CheckSegment(std::span<const DevicePlan> plan, const DeviceList& found,
                          std::span<const AddressProbe> probes) {
    return SegmentReview(plan, found, probes).Check(plan);
}

}  // namespace fernwick
