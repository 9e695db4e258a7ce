#pragma once

#include <cstdint>

// The language of the exchange fuzz input, shared by the harness that reads
// it and the seed writer that writes the seed scripts. An input is a sequence
// of steps: one byte chooses the step (modulo COUNT), the bytes after it are
// its operands, read with FuzzInput.
namespace fernwick::fuzz {

enum class ExchangeStep : std::uint8_t {
    Ticks,           // count byte: 1 + count % 64 ticks, while the timer runs
    SearchClick,     // Search/Stop, when the button is enabled
    ConfigureClick,  // choice byte, edit byte, user name, password, location texts
    RawDatagram,     // 16-bit length (modulo 512), then that many bytes
    ShapedDatagram,  // shape byte, sender byte, mutation count, mutations, restamp byte
    FailSends,       // byte: count % 4 sends fail, with EWOULDBLOCK when bit 2 is set
    COUNT,
};

// Configure's dialogs: a choice byte of CANCEL_CHOICE cancels the selection,
// any other is the index returned (out of range included); an edit byte with
// bit 0 set cancels the configuration dialog, bits 1 and 2 toggle DHCP and
// NetBios.
inline constexpr std::uint8_t CANCEL_CHOICE = 0xFF;
inline constexpr std::uint8_t CANCEL_EDIT = 0x01;

// What a shaped datagram starts from, before its mutations (each a 16-bit
// offset modulo the datagram's size and a byte value). The shape byte holds
// the shape modulo COUNT and, above it, the index of one of four device MACs.
enum class DatagramShape : std::uint8_t {
    SearchAnswer,  // a device's valid answer to a search
    Echo,          // the record last sent, as the device echoes it
    NewNonce,      // the same with a different nonce: negotiation
    EmptyDigest,   // the same with an empty digest: wrong password
    Announcement,  // an older device's 138-byte announcement
    COUNT,
};

inline constexpr int DEVICE_MACS = 4;
inline constexpr int MAX_MUTATIONS = 8;
// A restamp byte with bit 0 set stamps a record's checksum after mutation.
inline constexpr std::uint8_t RESTAMP = 0x01;

}  // namespace fernwick::fuzz
