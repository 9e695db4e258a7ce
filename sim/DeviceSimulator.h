#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "sim/DeviceFile.h"
#include "sim/DeviceSettings.h"
#include "sim/Faults.h"
#include "sim/NonceSource.h"
#include "sim/Reply.h"
#include "sim/SimulatedDevice.h"

namespace fernwick::sim {

// Begins every line the simulator logs.
inline constexpr std::string_view LOG_PREFIX = "fernwick-devsim: ";

struct HandledRequest {
    std::vector<Reply> replies;  // in the order they are to be sent
    bool configured = false;     // some device took a configuration
};

// Many devices behind one port: hands every tool request to each device and
// turns their answers, with the faults in force, into the datagrams to send.
// Logs one line per request and per answer; never a password or a digest,
// and the request's texts with their control characters escaped.
class DeviceSimulator {
  public:
    DeviceSimulator(Simulation simulation, NonceSource& nonces, std::ostream& log);

    // `sender` names the requester in the log ("10.77.0.1:40312"); `now` is
    // when the datagram came, on which restarts end.
    HandledRequest Handle(std::span<const std::uint8_t> datagram, std::string_view sender,
                          Clock::time_point now);

    // The devices' current parameters, configurations taken included.
    std::vector<DeviceSettings> Settings() const;

  private:
    void AddBursts(std::vector<Reply>& replies) const;

    // A device and what its quirks remember.
    struct Device {
        SimulatedDevice model;
        Clock::time_point restartEnds{};  // it hears nothing before
        std::uint64_t searchesHeard = 0;
    };

    std::vector<Device> m_devices;
    Faults m_globalFaults;
    unsigned m_seed;
    std::ostream* m_log;
};

}  // namespace fernwick::sim
