#pragma once

#include <cstdint>

#include "net/LinkProbing.h"
#include "net/LinuxNetlink.h"
#include "net/ListedInterfaces.h"

namespace fernwick {

// Where an address lies, by the kernel's own lookup of the route to it
// (RTM_GETROUTE, as `ip route get` asks) and the interfaces' state and
// hardware addresses as they were when this was made.
class LinuxAddressPlaces {
  public:
    LinuxAddressPlaces();
    AddressPlace Place(std::uint32_t address);

  private:
    RouteNetlink m_netlink;
    ListedInterfaces m_listed;
    int m_listingError = 0;
};

}  // namespace fernwick
