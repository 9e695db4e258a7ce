#pragma once

#include <vector>

#include "sim/PrivateNetwork.h"

namespace fernwick::sim {

// Every interface of the current network namespace, up or down, with its
// driver as ethtool reports it. Opens no socket but an unbound one for the
// question. Throws std::runtime_error when the interfaces cannot be listed.
std::vector<NetworkInterface> NetworkInterfaces();

}  // namespace fernwick::sim
