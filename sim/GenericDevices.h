#pragma once

#include <string>
#include <vector>

#include "sim/DeviceSettings.h"

namespace fernwick::sim {

// What the generic devices of a quick start share.
struct GenericDeviceOptions {
    std::string user_name = "admin";
    std::string password = "admin";
    unsigned negotiations = 0;
    ReplyRoute route = ReplyRoute::TO_SENDER;
};

// The most devices that get addresses of their own in 10.77.1.1 .. 10.77.254.250.
inline constexpr unsigned MAX_GENERIC_DEVICES = 254 * 250;

// Device i (from 1) answers from 10.77.(1 + (i-1)/250).(1 + (i-1)%250), the
// address that netns-sandbox.sh --devices N gives it, has that address as its
// IP address and the MAC 02:46:57 followed by i in three bytes.
std::vector<DeviceSettings> MakeGenericDevices(unsigned count, const GenericDeviceOptions& options);

}  // namespace fernwick::sim
