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
        const int index = static_cast<int>(adapter->IfIndex);
        ListedInterfaces::Interface& listed = m_listed.Listed(index);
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
            m_listed.AddOwn(own, index);
            const unsigned prefix = unicast->OnLinkPrefixLength;
            if (prefix > 0 && prefix < 31) {
                m_broadcasts.insert(own | (0xFFFFFFFFU >> prefix));
            }
        }
    }
}

AddressPlace WindowsAddressPlaces::Place(std::uint32_t address) const {
    using Kind = AddressPlace::Kind;
    if (m_listingError != 0) {
        return UnknownPlace(SystemErrorText(m_listingError));
    }
    if (auto own = m_listed.OwnPlace(address)) {
        return std::move(*own);
    }
    if (IsMulticastOrLimitedBroadcast(address) || m_broadcasts.contains(address)) {
        return PlaceOfKind(Kind::NotUnicast);
    }
    MIB_IPFORWARDROW route{};
    const DWORD result = ::GetBestRoute(::htonl(address), 0, &route);
    switch (result) {
        case NO_ERROR:
            return route.dwForwardType == MIB_IPROUTE_TYPE_DIRECT
                       ? m_listed.OnInterface(Kind::OnLink,
                                              static_cast<int>(route.dwForwardIfIndex))
                       : PlaceOfKind(Kind::OffLink);
        case ERROR_CAN_NOT_COMPLETE:  // no route matches
        case ERROR_NETWORK_UNREACHABLE:
        case ERROR_HOST_UNREACHABLE:
        case ERROR_NOT_FOUND:
            return PlaceOfKind(Kind::OffLink);
        default:
            return UnknownPlace(SystemErrorText(result));
    }
}

}  // namespace fernwick
