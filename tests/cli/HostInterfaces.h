#pragma once

#include <vector>

#include "net/NetworkInterfaces.h"

namespace fernwick::test {

// A laptop: loopback, Wi-Fi with the default route, a cable to the devices,
// a card up without an IPv4 address and one switched off.
inline const NetworkInterface LO{"lo", {0x7F000001}, true, true};                   // 127.0.0.1
inline const NetworkInterface WLAN0{"wlan0", {0xC0A80114}, true, false};            // 192.168.1.20
inline const NetworkInterface ETH0{"eth0", {0x0A4E0001, 0x0A4E0002}, true, false};  // 10.78.0.1
inline const NetworkInterface ETH1{"eth1", {}, true, false};
inline const NetworkInterface ETH2{"eth2", {0x0A4F0001}, false, false};  // 10.79.0.1, down
inline const std::vector<NetworkInterface> LAPTOP = {LO, WLAN0, ETH0, ETH1, ETH2};

}  // namespace fernwick::test
