#pragma once

#include <optional>
#include <set>
#include <string>

namespace fernwick::test {

// The network interfaces that a socket of this process would use, as the
// sandbox check judges them.
struct Interfaces {
    std::set<std::string> names;
    bool toolAddressOnV0 = false;  // 10.77.0.1 is an address of v0
};

// From the platform: getifaddrs() on POSIX; on Windows GetAdaptersAddresses(),
// which under Wine reports the wineserver's interfaces, where the sockets
// really are. Nothing, and `error` says why, when they cannot be listed.
std::optional<Interfaces> ListInterfaces(std::string& error);

}  // namespace fernwick::test
