/*
 * Finds where an IPv4 address lies, from a listing of the interfaces made once in the constructor
 * and a route lookup that Place sends to the kernel over netlink. Own addresses are answered from
 * the listing, and the lookup settles the others. Link state is therefore as old as the object,
 * while routes are read at each lookup. If the listing failed or the netlink socket is not open,
 * Place returns an unknown place with the reason.
 */
#include "net/LinuxAddressPlaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "net/AddressLabel.h"
#include "net/ErrorText.h"

namespace fernwick {

LinuxAddressPlaces::LinuxAddressPlaces() {
    ifaddrs* first = nullptr;
    if (::getifaddrs(&first) != 0) {
        // A constructor has no result to return, so the error is kept for Place to report.
        m_listingError = errno;
        return;
    }
    // An IPv4 entry carries a name but no interface index; this map, filled from the link-layer
    // entries, supplies it.
    std::map<std::string, int> indexes;
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) {
            continue;
        }
        sockaddr_ll link{};
        std::memcpy(&link, entry->ifa_addr, sizeof link);
        ListedInterfaces::Interface& interface = m_listed.Listed(link.sll_ifindex);
        // IFF_UP is the administrative setting and IFF_RUNNING the operational state, so an
        // enabled interface without a carrier does not count as up.
        interface.up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        const bool ethernet = link.sll_hatype == ARPHRD_ETHER && link.sll_halen == 6;
        // An Ethernet interface with IFF_NOARP keeps its hardware address below but is not marked
        // as using ARP.
        interface.usesArp = ethernet && (entry->ifa_flags & (IFF_NOARP | IFF_LOOPBACK)) == 0;
        if (ethernet) {
            interface.mac.emplace();
            std::memcpy(interface.mac->data(), link.sll_addr, 6);
        }
        indexes[entry->ifa_name] = link.sll_ifindex;
    }
    // A second pass, because the first must have filled `indexes` whatever the order of the
    // entries.
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
            sockaddr_in address{};
            std::memcpy(&address, entry->ifa_addr, sizeof address);
            // Own addresses are stored in host byte order, as Place takes them. A name that the
            // map does not hold yields index 0.
            m_listed.AddOwn(ntohl(address.sin_addr.s_addr),
                            indexes[DeviceOfAddressName(entry->ifa_name)]);
        }
    }
    ::freeifaddrs(first);
}

AddressPlace LinuxAddressPlaces::Place(std::uint32_t address) {
    using Kind = AddressPlace::Kind;
    if (m_listingError != 0 || !m_netlink.IsOpen()) {
        return UnknownPlace(ErrorText(m_listingError != 0 ? m_listingError : m_netlink.Error()));
    }
    if (auto own = m_listed.OwnPlace(address)) {
        return std::move(*own);
    }
    rtmsg question{};
    question.rtm_family = AF_INET;
    // All 32 bits count: the question is about this one address, not a network.
    question.rtm_dst_len = 32;
    const std::uint32_t destination = htonl(address);
    const auto sequence = m_netlink.Request(
        RTM_GETROUTE, 0, {reinterpret_cast<const std::uint8_t*>(&question), sizeof question},
        NetlinkAttribute(RTA_DST, {reinterpret_cast<const std::uint8_t*>(&destination), 4}));
    if (!sequence) {
        return UnknownPlace(ErrorText(m_netlink.Error()));
    }
    // The kernel answers the lookup while it takes the request.
    AddressPlace place = UnknownPlace("the routing gave no answer");
    m_netlink.ReadPending([&](const NetlinkMessage& message) {
        // Only the reply to this request may set the place; a message with another sequence number
        // is passed over.
        if (message.sequence != *sequence) {
            return;
        }
        if (message.type == NLMSG_ERROR) {
            const int refused = NetlinkError(message);
            // These two errors are a definite answer, that no route leads there. Other errors say
            // nothing about the address, so the place stays unknown.
            place = refused == ENETUNREACH || refused == EHOSTUNREACH
                        ? PlaceOfKind(Kind::OffLink)
                        : UnknownPlace(ErrorText(refused));
        } else if (message.type == RTM_NEWROUTE && message.payload.size() >= sizeof(rtmsg)) {
            rtmsg route{};
            std::memcpy(&route, message.payload.data(), sizeof route);
            const auto oif = FindAttribute(message.payload, sizeof route, RTA_OIF);
            // Linux numbers interfaces from 1, so 0 means that the route named none.
            int index = 0;
            if (oif && oif->size() == sizeof index) {
                std::memcpy(&index, oif->data(), sizeof index);
            }
            // With a gateway it is the next hop, not the address itself, that lies on the link. A
            // route to the PC's own subnet has an interface and no gateway, so it is direct; a
            // default route through a router is not.
            const bool direct =
                !FindAttribute(message.payload, sizeof route, RTA_GATEWAY) && index != 0;
            switch (route.rtm_type) {
                case RTN_UNICAST:
                    place = direct ? m_listed.OnInterface(Kind::OnLink, index)
                                   : PlaceOfKind(Kind::OffLink);
                    break;
                case RTN_LOCAL:
                    // Reached when the kernel delivers locally to an address that the listing
                    // lacks, such as one added after the constructor ran.
                    place = m_listed.OnInterface(Kind::OwnAddress, index);
                    break;
                case RTN_BROADCAST:
                case RTN_MULTICAST:
                case RTN_ANYCAST:
                    place = PlaceOfKind(Kind::NotUnicast);
                    break;
                default:  // unreachable, blackhole, prohibited
                    place = PlaceOfKind(Kind::OffLink);
            }
        }
    });
    return place;
}

}  // namespace fernwick
