// The prober on Linux: the kernel's route to each address, then ARP probes
// where this process may send them, the kernel's own resolution elsewhere.
#include "net/AddressProber.h"
#include "net/LinkProbing.h"
#include "net/LinuxAddressPlaces.h"
#include "net/LinuxArpProbe.h"
#include "net/LinuxNeighbourProbe.h"

namespace fernwick {
namespace {

ProbeMeans AskByProbeOrNeighbours(std::span<const LinkQuestion> questions,
                                  std::vector<LinkAnswer>& answers) {
    // A packet socket takes CAP_NET_RAW; without it, whatever the reason the
    // socket is refused, the kernel resolves instead.
    LinuxArpProbe probe;
    if (probe.IsOpen()) {
        probe.Ask(questions, answers);
        return ProbeMeans::ArpProbe;
    }
    AskByNeighbourTable(questions, answers);
    return ProbeMeans::NeighbourTable;
}

}  // namespace

std::unique_ptr<AddressProber> MakeAddressProber() {
    return std::make_unique<PlatformProber<LinuxAddressPlaces, AskByProbeOrNeighbours>>();
}

}  // namespace fernwick
