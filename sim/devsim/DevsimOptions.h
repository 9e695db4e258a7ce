#pragma once

#include <optional>
#include <string>
#include <variant>

#include "protocol/CodePage.h"
#include "sim/DeviceFile.h"
#include "sim/Faults.h"
#include "sim/GenericDevices.h"

namespace fernwick::sim {

struct DevsimOptions {
    std::string deviceFile;    // --config
    unsigned deviceCount = 0;  // --devices
    GenericDeviceOptions generic;
    Faults faults;                 // --fault, for every device
    std::optional<unsigned> seed;  // --seed, in place of the file's
    std::string readyFile;
    std::string stateFile;
    std::string captureFile;
    unsigned paceMicroseconds = 50;
    CodePage codePage = CodePage::Western();  // of the texts on the wire
};

// The options, or the exit code after --help or a usage error (the message
// is printed).
std::variant<DevsimOptions, int> ParseOptions(int argc, char** argv);

// The devices of the file or the generic ones, with the faults of the file
// and of the command line. Throws std::runtime_error for an unreadable or
// invalid file.
Simulation LoadSimulation(const DevsimOptions& options);

}  // namespace fernwick::sim
