#include <net/if.h>
#include <sys/socket.h>

#include "net/UdpEndpoint.h"

namespace fernwick {

// Linux ties the socket to the device: a limited broadcast leaves by it
// whatever the routing says, with or without a default route, and only what
// arrives by it is read. The socket stays bound to any address, so that the
// broadcast replies of devices are read as well as their unicast ones.
bool UdpEndpoint::Create(const NetworkInterface& on) {
    if (!Create()) {
        return false;
    }
    if (::setsockopt(m_socket, SOL_SOCKET, SO_BINDTODEVICE, on.name.c_str(),
                     static_cast<socklen_t>(on.name.size())) != 0) {
        Failed();
        Close();
        return false;
    }
    return true;
}

}  // namespace fernwick
