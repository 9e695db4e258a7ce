#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "net/LinkProbing.h"

// What both platforms' places make of this PC's interfaces once the system
// has listed them and has said where an address lies.
namespace fernwick {

AddressPlace PlaceOfKind(AddressPlace::Kind kind);
// Unknown, for `reason` in the system's words.
AddressPlace UnknownPlace(std::string reason);

// The interfaces by index, and this PC's addresses with the interface of each.
class ListedInterfaces {
  public:
    struct Interface {
        bool up = false;  // up, with a carrier
        bool usesArp = false;
        std::optional<MacAddress> mac;
    };

    // The interface `index`, listed now if it was not yet.
    Interface& Listed(int index) { return m_interfaces[index]; }
    void AddOwn(std::uint32_t address, int index) { m_owners[address] = index; }

    // OwnAddress on its interface for an address of this PC; nothing for any other.
    std::optional<AddressPlace> OwnPlace(std::uint32_t address) const;
    // `kind` on the interface `index`, with its state; an interface the
    // listing did not hold counts as down, without ARP or hardware address.
    AddressPlace OnInterface(AddressPlace::Kind kind, int index) const;

  private:
    std::map<int, Interface> m_interfaces;
    std::map<std::uint32_t, int> m_owners;
};

}  // namespace fernwick
