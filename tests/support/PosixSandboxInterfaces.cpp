/*
 * Walks the getifaddrs() list once, gathering the interface names and noting whether v0 carries
 * 10.77.0.1.
 */
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "support/SandboxInterfaces.h"

namespace fernwick::test {

std::optional<Interfaces> ListInterfaces(std::string& error) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    Interfaces found;
    // An interface has an entry for each of its addresses, so a name can come up repeatedly; the
    // set keeps it once.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        found.names.insert(entry->ifa_name);
        // ifa_addr may be null, so that test has to come before the family is read.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            std::string_view(entry->ifa_name) != "v0") {
            continue;
        }
        char text[INET_ADDRSTRLEN];
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
        found.toolAddressOnV0 = found.toolAddressOnV0 || std::string_view(text) == "10.77.0.1";
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace fernwick::test
