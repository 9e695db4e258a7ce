#pragma once

// The datagram endpoint on the platform's sockets library, for the front
// ends: the one place that chooses between the two.
#ifdef _WIN32
#include "net/WinsockEndpoint.h"
namespace fernwick {
using PlatformEndpoint = WinsockEndpoint;
}
#else
#include "net/UdpEndpoint.h"
namespace fernwick {
using PlatformEndpoint = UdpEndpoint;
}
#endif
