#pragma once

#include <optional>
#include <string>

#include "protocol/DeviceRecord.h"
#include "sim/DeviceSettings.h"
#include "sim/NonceSource.h"
#include "sim/Reply.h"

namespace fernwick::sim {

// What a device sends in answer to one request, before any fault, and a few
// words on it for the log (texts of the request escaped, see LogText).
struct DeviceAnswer {
    Datagram bytes;
    std::string note;
    bool configured = false;  // a configuration was taken
};

// One device's reply logic. A search is answered with the device's record
// (or announcement) and a fresh nonce. A configure request for its MAC is
// judged by the digest over the nonce it issued last, its user name and its
// password: echoed and taken, answered with a new nonce while negotiations
// are left, or refused with an empty digest.
class SimulatedDevice {
  public:
    SimulatedDevice(DeviceSettings settings, NonceSource& nonces);

    // No answer for a request of another opcode, or a configure request for
    // another MAC or for a legacy device.
    std::optional<DeviceAnswer> Answer(const DeviceRecord& request);

    const DeviceSettings& settings() const { return m_settings; }
    const std::string& nonce() const { return m_nonce; }

  private:
    DeviceAnswer AnswerSearch(const DeviceRecord& request);
    DeviceAnswer AnswerConfigure(const DeviceRecord& request);
    bool AcceptsDigest(const DeviceRecord& request) const;
    void Take(const DeviceRecord& request);

    DeviceSettings m_settings;
    NonceSource* m_nonces;
    std::string m_nonce;  // the nonce issued last
    unsigned m_negotiationsLeft;
};

}  // namespace fernwick::sim
