#include <winsock2.h>
#include <iphlpapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/SandboxInterfaces.h"

namespace fernwick::test {
namespace {

// Interface names are ASCII here (Wine gives the Linux names: lo, v0, v1);
// anything else only has to differ from them.
std::string Narrow(const wchar_t* wide) {
    std::string text;
    for (; *wide != L'\0'; ++wide) {
        text += *wide < 0x80 ? static_cast<char>(*wide) : '?';
    }
    return text;
}

bool IsToolAddress(const SOCKET_ADDRESS& address) {
    if (address.lpSockaddr == nullptr || address.lpSockaddr->sa_family != AF_INET) {
        return false;
    }
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address.lpSockaddr);
    // ntohl() puts the first octet in the top byte, as the shifts do: both sides are 0x0A4D0001 on
    // a match.
    return ::ntohl(ipv4->sin_addr.s_addr) == ((10U << 24) | (77U << 16) | 1U);  // 10.77.0.1
}

}  // namespace

std::optional<Interfaces> ListInterfaces(std::string& error) {
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // On overflow the call writes the needed length to `size`, and the next round resizes to it.
    // The list can grow between two calls, hence more than one retry; a third overflow ends as an
    // error below.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = ::GetAdaptersAddresses(
            AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
            nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (result != ERROR_SUCCESS) {
        error = "GetAdaptersAddresses failed with " + std::to_string(result);
        return std::nullopt;
    }
    Interfaces found;
    // The entries and their address lists lie inside `buffer`, which must stay alive and unresized
    // during the walk.
    for (const auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
         adapter != nullptr; adapter = adapter->Next) {
        const std::string name = Narrow(adapter->FriendlyName);
        found.names.insert(name);
        if (name != "v0") {
            continue;
        }
        for (const auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
             unicast = unicast->Next) {
            // The OR keeps an earlier match when v0 has further addresses.
            found.toolAddressOnV0 = found.toolAddressOnV0 || IsToolAddress(unicast->Address);
        }
    }
    return found;
}

}  // namespace fernwick::test
