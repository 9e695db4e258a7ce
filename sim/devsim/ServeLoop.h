#pragma once

#include "devsim/DevsimOptions.h"
#include "sim/DeviceSimulator.h"

namespace fernwick::sim {

// Binds 0.0.0.0:9999, says so on stdout (and in the ready file), then
// answers requests until SIGTERM, SIGINT or SIGHUP. Returns the exit code: 0
// after a clean stop, 1 when the port, a file or the socket fails (the
// message is logged).
int Serve(DeviceSimulator& simulator, const DevsimOptions& options);

}  // namespace fernwick::sim
