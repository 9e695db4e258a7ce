#pragma once

#include "protocol/DeviceEntry.h"

namespace fernwick {

// Completes an edited device record as a configure request: opcode, tool tag,
// digest over nonce, user name and password, and last the checksum.
void CompleteConfigureRequest(DeviceEntry& target);

// A configure answer that is equal to the request in every byte but the tag
// and the checksum is the device's echo: it has taken the configuration.
bool IsEcho(const DeviceRecord& answer, const DeviceRecord& request);

// A device that wants to negotiate sends a fresh nonce: it replaces the
// request's nonce (text and NUL, or all 33 bytes when it has no NUL), the bytes
// behind the NUL keep their values, and digest and checksum are formed again.
void TakeOverNonce(DeviceEntry& target, const DeviceRecord& answer);

// A configure answer with an empty digest refuses the password.
bool RefusesDigest(const DeviceRecord& answer);

}  // namespace fernwick
