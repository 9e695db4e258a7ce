#pragma once

#include <cstdint>
#include <map>

#include "net/LinkProbing.h"
#include "net/LinuxNetlink.h"

namespace fernwick {

// Where an address lies, by the kernel's own lookup of the route to it
// (RTM_GETROUTE, as `ip route get` asks) and the interfaces' state and
// hardware addresses as they were when this was made.
class LinuxAddressPlaces {
  public:
    LinuxAddressPlaces();
    AddressPlace Place(std::uint32_t address);

  private:
    struct Interface {
        bool up = false;  // up, with a carrier
        bool usesArp = false;
        std::optional<MacAddress> mac;
    };
    AddressPlace OnInterface(AddressPlace::Kind kind, int index) const;

    RouteNetlink m_netlink;
    std::map<int, Interface> m_interfaces;  // by index
    std::map<std::uint32_t, int> m_owners;  // this PC's addresses, with their interface
    int m_listingError = 0;
};

}  // namespace fernwick
