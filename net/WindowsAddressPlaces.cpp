#include "net/WindowsAddressPlaces.h"

#include <winsock2.h>
// after winsock2.h, which it needs
#include <iphlpapi.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "net/WindowsAdapters.h"

namespace fernwick {
namespace {

AddressPlace Placed(AddressPlace::Kind kind) {
    AddressPlace place;
    place.kind = kind;
    return place;
}

AddressPlace Unknown(std::string reason) {
    AddressPlace place;
    place.reason = std::move(reason);
    return place;
}

bool IsMulticastOrLimitedBroadcast(std::uint32_t address) {
    return (address >> 28) == 0xE || address == 0xFFFFFFFF;
}

}  // namespace

std::string SystemErrorText(unsigned long error) {
    return "error " + std::to_string(error);
}

WindowsAddressPlaces::WindowsAddressPlaces() {
    std::vector<unsigned char> buffer;
    const ULONG result = ListAdapters(buffer);
    if (result != ERROR_SUCCESS && result != ERROR_NO_DATA) {
        m_listingError = result;
        return;
    }
    for (const auto* adapter = FirstAdapter(buffer); adapter != nullptr; adapter = adapter->Next) {
        Adapter& listed = m_adapters[adapter->IfIndex];
        listed.up = adapter->OperStatus == IfOperStatusUp;
        const bool ethernet =
            adapter->PhysicalAddressLength == 6 &&
            (adapter->IfType == IF_TYPE_ETHERNET_CSMACD || adapter->IfType == IF_TYPE_IEEE80211);
        listed.usesArp = ethernet;
        if (ethernet) {
            listed.mac.emplace();
            std::memcpy(listed.mac->data(), adapter->PhysicalAddress, 6);
        }
        for (const auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
             unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            if (address == nullptr || address->sa_family != AF_INET) {
                continue;
            }
            sockaddr_in in{};
            std::memcpy(&in, address, sizeof in);
            const std::uint32_t own = ::ntohl(in.sin_addr.s_addr);
            m_owners[own] = adapter->IfIndex;
            const unsigned prefix = unicast->OnLinkPrefixLength;
            if (prefix > 0 && prefix < 31) {
                m_broadcasts.insert(own | (0xFFFFFFFFU >> prefix));
            }
        }
    }
}

AddressPlace WindowsAddressPlaces::OnAdapter(AddressPlace::Kind kind, unsigned long index) const {
    AddressPlace place = Placed(kind);
    place.interfaceIndex = static_cast<int>(index);
    if (const auto found = m_adapters.find(index); found != m_adapters.end()) {
        place.interfaceMac = found->second.mac;
        place.linkUp = found->second.up;
        place.usesArp = found->second.usesArp;
    }
    return place;
}

AddressPlace WindowsAddressPlaces::Place(std::uint32_t address) const {
    using Kind = AddressPlace::Kind;
    if (m_listingError != 0) {
        return Unknown(SystemErrorText(m_listingError));
    }
    if (const auto own = m_owners.find(address); own != m_owners.end()) {
        return OnAdapter(Kind::OwnAddress, own->second);
    }
    if (IsMulticastOrLimitedBroadcast(address) || m_broadcasts.contains(address)) {
        return Placed(Kind::NotUnicast);
    }
    MIB_IPFORWARDROW route{};
    const DWORD result = ::GetBestRoute(::htonl(address), 0, &route);
    switch (result) {
        case NO_ERROR:
            return route.dwForwardType == MIB_IPROUTE_TYPE_DIRECT
                       ? OnAdapter(Kind::OnLink, route.dwForwardIfIndex)
                       : Placed(Kind::OffLink);
        case ERROR_CAN_NOT_COMPLETE:  // no route matches
        case ERROR_NETWORK_UNREACHABLE:
        case ERROR_HOST_UNREACHABLE:
        case ERROR_NOT_FOUND:
            return Placed(Kind::OffLink);
        default:
            return Unknown(SystemErrorText(result));
    }
}

}  // namespace fernwick
