#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "net/LinkProbing.h"

namespace fernwick {

// Where an address lies, by the IP Helper: the best route to it (GetBestRoute,
// direct or through a gateway) and the adapters' state, hardware addresses
// and subnets as they were when this was made.
class WindowsAddressPlaces {
  public:
    WindowsAddressPlaces();
    AddressPlace Place(std::uint32_t address) const;

  private:
    struct Adapter {
        bool up = false;
        bool usesArp = false;
        std::optional<MacAddress> mac;
    };
    AddressPlace OnAdapter(AddressPlace::Kind kind, unsigned long index) const;

    std::map<unsigned long, Adapter> m_adapters;      // by IPv4 interface index
    std::map<std::uint32_t, unsigned long> m_owners;  // this PC's addresses
    std::set<std::uint32_t> m_broadcasts;             // of the subnets of those addresses
    unsigned long m_listingError = 0;
};

// A Windows error code for a reason.
std::string SystemErrorText(unsigned long error);

}  // namespace fernwick
