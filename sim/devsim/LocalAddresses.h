#pragma once

#include <cstdint>
#include <set>

namespace fernwick::sim {

// The IPv4 addresses of this host's interfaces (first octet most
// significant); empty when they cannot be listed.
std::set<std::uint32_t> LocalAddresses();

}  // namespace fernwick::sim
