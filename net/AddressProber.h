#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "net/AddressProbe.h"

namespace fernwick {

// How the link was asked who holds an address.
enum class ProbeMeans {
    None,            // nothing was asked of the link
    ArpProbe,        // ARP probes from 0.0.0.0 on a raw socket
    NeighbourTable,  // the system's own address resolution, read from its neighbour table
    SendArp,         // Windows' SendARP
};

struct ProbeBatch {
    std::vector<AddressProbe> probes;  // one for each address asked about, in that order
    ProbeMeans means = ProbeMeans::None;
};

// Asks the links of this PC who holds each of a batch of IPv4 addresses,
// all of them at once, so that a batch takes about as long as one address.
// Nothing is sent to an address that is not on a link of this PC.
class AddressProber {
  public:
    virtual ~AddressProber() = default;
    virtual ProbeBatch Probe(std::span<const std::uint32_t> addresses) = 0;
};

// The prober on the platform's own means. On Windows the sockets layer must
// have been started first.
std::unique_ptr<AddressProber> MakeAddressProber();

}  // namespace fernwick
