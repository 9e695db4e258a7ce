#include "net/ListedInterfaces.h"

#include <utility>

namespace fernwick {

AddressPlace PlaceOfKind(AddressPlace::Kind kind) {
    AddressPlace place;
    place.kind = kind;
    return place;
}

AddressPlace UnknownPlace(std::string reason) {
    AddressPlace place;
    place.reason = std::move(reason);
    return place;
}

std::optional<AddressPlace> ListedInterfaces::OwnPlace(std::uint32_t address) const {
    if (const auto own = m_owners.find(address); own != m_owners.end()) {
        return OnInterface(AddressPlace::Kind::OwnAddress, own->second);
    }
    return std::nullopt;
}

AddressPlace ListedInterfaces::OnInterface(AddressPlace::Kind kind, int index) const {
    AddressPlace place = PlaceOfKind(kind);
    place.interfaceIndex = index;
    if (const auto found = m_interfaces.find(index); found != m_interfaces.end()) {
        place.interfaceMac = found->second.mac;
        place.linkUp = found->second.up;
        place.usesArp = found->second.usesArp;
    }
    return place;
}

}  // namespace fernwick
