#pragma once

#include <array>
#include <cstdint>
#include <span>

// MD5 as RFC 1321 defines it.
namespace fernwick {

struct MD5Context {
    std::array<std::uint32_t, 4> state;
    std::uint64_t bitCount;
    std::array<std::uint8_t, 64> buffer;
};

using MD5Digest = std::array<std::uint8_t, 16>;

void MD5Init(MD5Context& context);
// Pieces of any length, any number of times: only their concatenation counts.
void MD5Update(MD5Context& context, std::span<const std::uint8_t> piece);
// The context is wiped afterwards: it held the message, a password among it.
MD5Digest MD5Final(MD5Context& context);

}  // namespace fernwick
