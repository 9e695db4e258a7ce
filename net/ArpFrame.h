#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "protocol/DeviceRecord.h"

// ARP packets for IPv4 over Ethernet, as a packet socket sends and receives
// them (without the Ethernet header).
namespace fernwick {

inline constexpr std::size_t ARP_PACKET_BYTES = 28;

// A probe: who has `target`? asked by `sender` with the sender address
// 0.0.0.0, so that no host's neighbour table takes it as this PC's claim
// (RFC 5227).
std::array<std::uint8_t, ARP_PACKET_BYTES> MakeArpProbe(const MacAddress& sender,
                                                        std::uint32_t target);

// A host saying that it holds an address.
struct ArpClaim {
    std::uint32_t address = 0;
    MacAddress holder{};

    friend bool operator==(const ArpClaim&, const ArpClaim&) = default;
};

// The claim of an ARP request or reply: the address its sender gives as its
// own, with the sender's hardware address (RFC 5227 takes either as a
// conflict). Nothing for a probe, which claims no address, for a packet of
// another kind or a short one, and for a sender hardware address that no
// single host can have (zero, broadcast or multicast).
std::optional<ArpClaim> ReadArpClaim(std::span<const std::uint8_t> packet);

}  // namespace fernwick
