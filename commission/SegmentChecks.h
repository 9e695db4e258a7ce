#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "commission/DevicePlan.h"
#include "net/AddressProbe.h"

// The checks of a plan against the segment, made before anything is sent:
// over the planned devices, every device the search found, and what the
// link said when asked who holds an address.
namespace fernwick {

// The IP address the plan gives a device anew: its static address once
// configured, where that differs from the one its record holds or the device
// took its address from DHCP so far. Nothing for a device that keeps its
// address or takes it from DHCP once configured.
std::optional<std::uint32_t> NewAddress(const DevicePlan& device);

// The new addresses of the plan, each once, ascending: what to probe.
std::vector<std::uint32_t> AddressesToProbe(std::span<const DevicePlan> plan);

struct SegmentCheck {
    std::vector<PlanProblem> problems;  // any of them: nothing may be sent
    std::vector<PlanProblem> notices;   // to be said, and no reason to stop
};

// For every device with a static address once configured, where the plan
// changes its address, mask or gateway:
//  - a new address planned for another device of the plan too;
//  - a new address that another device of `found` holds (in its record or
//    as the address it answered from) and keeps, because the plan gives it
//    no new one;
//  - a new address that the probe found held by any other host; one that
//    could not be probed is a notice;
//  - a gateway other than 0.0.0.0 outside the subnet of the address;
//  - an address that is its subnet's network or broadcast address (in a
//    subnet of four addresses or more).
// A restore file's devices may share the address they shared when it was
// written: the first three checks let a device marked ip_address_shared
// have its address beside the marked devices planned to have the same one,
// and nothing else.
SegmentCheck CheckSegment(std::span<const DevicePlan> plan, const DeviceList& found,
                          std::span<const AddressProbe> probes);

}  // namespace fernwick
