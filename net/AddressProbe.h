#pragma once

#include <cstdint>
#include <string>

#include "protocol/DeviceRecord.h"

namespace fernwick {

// The answer of the link to "who holds this address?" (an ARP probe, or
// what the system offers in its place).
struct AddressProbe {
    enum class Answer { Free, Held, NotProbed };

    std::uint32_t address = 0;
    Answer answer = Answer::NotProbed;
    MacAddress holder{};  // Held: the hardware address that answered for it
    std::string reason;   // NotProbed: why, in the probe's words ("not on a link of this PC")

    friend bool operator==(const AddressProbe&, const AddressProbe&) = default;
};

}  // namespace fernwick
