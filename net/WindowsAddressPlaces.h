#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "net/LinkProbing.h"
#include "net/ListedInterfaces.h"

namespace fernwick {

// Where an address lies, by the IP Helper: the best route to it (GetBestRoute,
// direct or through a gateway) and the adapters' state, hardware addresses
// and subnets as they were when this was made.
class WindowsAddressPlaces {
  public:
    WindowsAddressPlaces();
    AddressPlace Place(std::uint32_t address) const;

  private:
    ListedInterfaces m_listed;             // the adapters, by IPv4 interface index
    std::set<std::uint32_t> m_broadcasts;  // of the subnets of this PC's addresses
    unsigned long m_listingError = 0;
};

// A Windows error code for a reason.
std::string SystemErrorText(unsigned long error);

}  // namespace fernwick
