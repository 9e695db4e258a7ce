#pragma once

#include <istream>
#include <string>
#include <vector>

#include "sim/DeviceSettings.h"
#include "sim/Faults.h"

// The JSON form of the simulated devices (the format is described in
// sim/README.md). Texts in JSON are UTF-8; on the wire they are in the code page.
namespace fernwick::sim {

struct Simulation {
    Faults faults;  // for every device
    std::vector<DeviceSettings> devices;
    unsigned seed = 0;  // picks the searches that search_loss_percent leaves unanswered
};

// Throws std::runtime_error with a message naming the device and the key at
// fault; unknown keys are errors, so a misspelt one is not silently ignored.
Simulation ReadDeviceFile(std::istream& json);

// The devices' current parameters, in the keys of the device file but for
// the password, the negotiations and the faults.
std::string DeviceStateJson(const std::vector<DeviceSettings>& devices);

}  // namespace fernwick::sim
