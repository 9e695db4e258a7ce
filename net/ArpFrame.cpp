#include "net/ArpFrame.h"

#include <algorithm>

namespace fernwick {
namespace {

// The fields of the packet, by offset; numbers are big-endian on the wire.
constexpr std::size_t HARDWARE_TYPE = 0;  // 1: Ethernet
constexpr std::size_t PROTOCOL_TYPE = 2;  // 0x0800: IPv4
constexpr std::size_t HARDWARE_LENGTH = 4;
constexpr std::size_t PROTOCOL_LENGTH = 5;
constexpr std::size_t OPERATION = 6;  // 1: request, 2: reply
constexpr std::size_t SENDER_MAC = 8;
constexpr std::size_t SENDER_ADDRESS = 14;
constexpr std::size_t TARGET_ADDRESS = 24;

constexpr std::uint16_t ETHERNET = 1;
constexpr std::uint16_t IPV4 = 0x0800;
constexpr std::uint16_t REQUEST = 1;
constexpr std::uint16_t REPLY = 2;

std::uint16_t Read16(std::span<const std::uint8_t> packet, std::size_t at) {
    return static_cast<std::uint16_t>(packet[at] << 8 | packet[at + 1]);
}

std::uint32_t Read32(std::span<const std::uint8_t> packet, std::size_t at) {
    return std::uint32_t{packet[at]} << 24 | std::uint32_t{packet[at + 1]} << 16 |
           std::uint32_t{packet[at + 2]} << 8 | std::uint32_t{packet[at + 3]};
}

void Write16(std::span<std::uint8_t> packet, std::size_t at, std::uint16_t value) {
    packet[at] = static_cast<std::uint8_t>(value >> 8);
    packet[at + 1] = static_cast<std::uint8_t>(value);
}

void Write32(std::span<std::uint8_t> packet, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        packet[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

bool IsOneHost(const MacAddress& mac) {
    const bool group = (mac[0] & 0x01) != 0;  // broadcast and multicast alike
    return !group && std::any_of(mac.begin(), mac.end(), [](std::uint8_t b) { return b != 0; });
}

}  // namespace

std::array<std::uint8_t, ARP_PACKET_BYTES> MakeArpProbe(const MacAddress& sender,
                                                        std::uint32_t target) {
    std::array<std::uint8_t, ARP_PACKET_BYTES> packet{};  // sender address and target MAC zero
    Write16(packet, HARDWARE_TYPE, ETHERNET);
    Write16(packet, PROTOCOL_TYPE, IPV4);
    packet[HARDWARE_LENGTH] = 6;
    packet[PROTOCOL_LENGTH] = 4;
    Write16(packet, OPERATION, REQUEST);
    std::copy(sender.begin(), sender.end(), packet.begin() + SENDER_MAC);
    Write32(packet, TARGET_ADDRESS, target);
    return packet;
}

std::optional<ArpClaim> ReadArpClaim(std::span<const std::uint8_t> packet) {
    if (packet.size() < ARP_PACKET_BYTES || Read16(packet, HARDWARE_TYPE) != ETHERNET ||
        Read16(packet, PROTOCOL_TYPE) != IPV4 || packet[HARDWARE_LENGTH] != 6 ||
        packet[PROTOCOL_LENGTH] != 4) {
        return std::nullopt;
    }
    const std::uint16_t operation = Read16(packet, OPERATION);
    ArpClaim claim{Read32(packet, SENDER_ADDRESS), {}};
    std::copy_n(packet.begin() + SENDER_MAC, 6, claim.holder.begin());
    if ((operation != REQUEST && operation != REPLY) || claim.address == 0 ||
        !IsOneHost(claim.holder)) {
        return std::nullopt;
    }
    return claim;
}

}  // namespace fernwick
