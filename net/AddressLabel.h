#pragma once

#include <string>
#include <string_view>

namespace fernwick {

// getifaddrs names an address with a label ("eth0:1", as ifconfig aliases
// are made) by the label, but only the device can be tied to a socket or
// asked about: Linux allows no ':' in a device's name, so what comes before
// it is the device, and the address is one more of that device's.
inline std::string DeviceOfAddressName(std::string_view name) {
    return std::string(name.substr(0, name.find(':')));
}

}  // namespace fernwick
