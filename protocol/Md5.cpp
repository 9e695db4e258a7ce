/*
 * Computes an MD5 digest from input that arrives in pieces. MD5Init comes first, MD5Update may
 * follow any number of times, and MD5Final pads, reads out the digest and wipes the context, which
 * then needs MD5Init before another use. The state carries the result from block to block, while
 * bitCount also tells how far the buffer is filled. Whole blocks are hashed straight from the
 * caller's memory; only bytes that do not make up a block by themselves go through the buffer.
 */
#include "protocol/Md5.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "protocol/SecretWipe.h"

namespace fernwick {
namespace {

// Takes each bit from y where x is 1 and from z where x is 0, like (x & y) | (~x & z) but with one
// operation fewer.
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return z ^ (x & (y ^ z));
}
// (x & z) | (y & ~z), with its two disjoint terms added: the addition lets
// them fold into the step's other sums.
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return (x & z) + (y & ~z);
}
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return x ^ y ^ z;
}
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return y ^ (x | ~z);
}

// The round function is a template argument, so the call is known at compile time and can be
// inlined. Only a is written.
template <std::uint32_t (*Round)(std::uint32_t, std::uint32_t, std::uint32_t)>
inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                 std::uint32_t word, std::uint32_t constant, int shift) {
    // The sums wrap modulo 2^32, as MD5 requires and unsigned arithmetic guarantees.
    a = b + std::rotl(a + Round(b, c, d) + word + constant, shift);
}

// The 64 bytes of a block are 16 little-endian words.
inline std::uint32_t Word(const std::uint8_t* block, int index) {
    const std::uint8_t* p = block + 4 * index;
    // Each byte is widened before its shift, as p[3] << 24 on a plain int could reach the sign
    // bit. Reading by bytes also allows a block at any alignment. Bytes 01 02 03 04 give
    // 0x04030201.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Each word is read from the block where it is used, never copied into an
// array of its own: the block may hold a password, and a copy on the stack
// would outlive the digest.
void Transform(std::array<std::uint32_t, 4>& state, const std::uint8_t* block) {
    // Works on copies, because the old state is still needed for the additions at the end.
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // Instead of moving values, the four variables change places from step to step and are back in
    // order after four. Each group of 16 steps uses every word once, here from 0 to 15.
    Step<F>(a, b, c, d, Word(block, 0), 0xd76aa478, 7);
    Step<F>(d, a, b, c, Word(block, 1), 0xe8c7b756, 12);
    Step<F>(c, d, a, b, Word(block, 2), 0x242070db, 17);
    Step<F>(b, c, d, a, Word(block, 3), 0xc1bdceee, 22);
    Step<F>(a, b, c, d, Word(block, 4), 0xf57c0faf, 7);
    Step<F>(d, a, b, c, Word(block, 5), 0x4787c62a, 12);
    Step<F>(c, d, a, b, Word(block, 6), 0xa8304613, 17);
    Step<F>(b, c, d, a, Word(block, 7), 0xfd469501, 22);
    Step<F>(a, b, c, d, Word(block, 8), 0x698098d8, 7);
    Step<F>(d, a, b, c, Word(block, 9), 0x8b44f7af, 12);
    Step<F>(c, d, a, b, Word(block, 10), 0xffff5bb1, 17);
    Step<F>(b, c, d, a, Word(block, 11), 0x895cd7be, 22);
    Step<F>(a, b, c, d, Word(block, 12), 0x6b901122, 7);
    Step<F>(d, a, b, c, Word(block, 13), 0xfd987193, 12);
    Step<F>(c, d, a, b, Word(block, 14), 0xa679438e, 17);
    Step<F>(b, c, d, a, Word(block, 15), 0x49b40821, 22);

    // The word index now starts at 1 and advances by 5 modulo 16: 1, 6, 11, 0.
    Step<G>(a, b, c, d, Word(block, 1), 0xf61e2562, 5);
    Step<G>(d, a, b, c, Word(block, 6), 0xc040b340, 9);
    Step<G>(c, d, a, b, Word(block, 11), 0x265e5a51, 14);
    Step<G>(b, c, d, a, Word(block, 0), 0xe9b6c7aa, 20);
    Step<G>(a, b, c, d, Word(block, 5), 0xd62f105d, 5);
    Step<G>(d, a, b, c, Word(block, 10), 0x02441453, 9);
    Step<G>(c, d, a, b, Word(block, 15), 0xd8a1e681, 14);
    Step<G>(b, c, d, a, Word(block, 4), 0xe7d3fbc8, 20);
    Step<G>(a, b, c, d, Word(block, 9), 0x21e1cde6, 5);
    Step<G>(d, a, b, c, Word(block, 14), 0xc33707d6, 9);
    Step<G>(c, d, a, b, Word(block, 3), 0xf4d50d87, 14);
    Step<G>(b, c, d, a, Word(block, 8), 0x455a14ed, 20);
    Step<G>(a, b, c, d, Word(block, 13), 0xa9e3e905, 5);
    Step<G>(d, a, b, c, Word(block, 2), 0xfcefa3f8, 9);
    Step<G>(c, d, a, b, Word(block, 7), 0x676f02d9, 14);
    Step<G>(b, c, d, a, Word(block, 12), 0x8d2a4c8a, 20);

    // Starts at 5 and advances by 3 modulo 16: 5, 8, 11, 14, 1.
    Step<H>(a, b, c, d, Word(block, 5), 0xfffa3942, 4);
    Step<H>(d, a, b, c, Word(block, 8), 0x8771f681, 11);
    Step<H>(c, d, a, b, Word(block, 11), 0x6d9d6122, 16);
    Step<H>(b, c, d, a, Word(block, 14), 0xfde5380c, 23);
    Step<H>(a, b, c, d, Word(block, 1), 0xa4beea44, 4);
    Step<H>(d, a, b, c, Word(block, 4), 0x4bdecfa9, 11);
    Step<H>(c, d, a, b, Word(block, 7), 0xf6bb4b60, 16);
    Step<H>(b, c, d, a, Word(block, 10), 0xbebfbc70, 23);
    Step<H>(a, b, c, d, Word(block, 13), 0x289b7ec6, 4);
    Step<H>(d, a, b, c, Word(block, 0), 0xeaa127fa, 11);
    Step<H>(c, d, a, b, Word(block, 3), 0xd4ef3085, 16);
    Step<H>(b, c, d, a, Word(block, 6), 0x04881d05, 23);
    Step<H>(a, b, c, d, Word(block, 9), 0xd9d4d039, 4);
    Step<H>(d, a, b, c, Word(block, 12), 0xe6db99e5, 11);
    Step<H>(c, d, a, b, Word(block, 15), 0x1fa27cf8, 16);
    Step<H>(b, c, d, a, Word(block, 2), 0xc4ac5665, 23);

    // Starts at 0 and advances by 7 modulo 16: 0, 7, 14, 5.
    Step<I>(a, b, c, d, Word(block, 0), 0xf4292244, 6);
    Step<I>(d, a, b, c, Word(block, 7), 0x432aff97, 10);
    Step<I>(c, d, a, b, Word(block, 14), 0xab9423a7, 15);
    Step<I>(b, c, d, a, Word(block, 5), 0xfc93a039, 21);
    Step<I>(a, b, c, d, Word(block, 12), 0x655b59c3, 6);
    Step<I>(d, a, b, c, Word(block, 3), 0x8f0ccc92, 10);
    Step<I>(c, d, a, b, Word(block, 10), 0xffeff47d, 15);
    Step<I>(b, c, d, a, Word(block, 1), 0x85845dd1, 21);
    Step<I>(a, b, c, d, Word(block, 8), 0x6fa87e4f, 6);
    Step<I>(d, a, b, c, Word(block, 15), 0xfe2ce6e0, 10);
    Step<I>(c, d, a, b, Word(block, 6), 0xa3014314, 15);
    Step<I>(b, c, d, a, Word(block, 13), 0x4e0811a1, 21);
    Step<I>(a, b, c, d, Word(block, 4), 0xf7537e82, 6);
    Step<I>(d, a, b, c, Word(block, 11), 0xbd3af235, 10);
    Step<I>(c, d, a, b, Word(block, 2), 0x2ad7d2bb, 15);
    Step<I>(b, c, d, a, Word(block, 9), 0xeb86d391, 21);

    // Adding to the old state chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

void MD5Init(MD5Context& context) {
    context.state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    context.bitCount = 0;
    context.buffer = {};
}

void MD5Update(MD5Context& context, std::span<const std::uint8_t> piece) {
    if (piece.empty()) {
        return;  // an empty piece may come without any bytes behind it
    }
    // Bytes already waiting in the buffer, taken before bitCount grows: after 70 bytes, or 560
    // bits, used is 6.
    std::size_t used = static_cast<std::size_t>(context.bitCount / 8 % 64);
    context.bitCount += static_cast<std::uint64_t>(piece.size()) * 8;

    const std::uint8_t* data = piece.data();
    std::size_t left = piece.size();
    if (used != 0) {
        // Fills the block at most to its end: with 60 bytes used and a piece of 10, 4 complete it
        // and 6 are left.
        const std::size_t take = std::min(left, 64 - used);
        std::memcpy(context.buffer.data() + used, data, take);
        used += take;
        data += take;
        left -= take;
        // Still short of a block means the piece is used up, so there is nothing to hash yet.
        if (used < 64) {
            return;
        }
        Transform(context.state, context.buffer.data());
    }
    for (; left >= 64; data += 64, left -= 64) {
        Transform(context.state, data);
    }
    // The buffer is free here, being empty before or just hashed, so the tail goes to its front,
    // where the next call continues.
    if (left != 0) {
        std::memcpy(context.buffer.data(), data, left);
    }
}

MD5Digest MD5Final(MD5Context& context) {
    // Saved first, because the padding passes through MD5Update, which counts it in bitCount too.
    const std::uint64_t bitCount = context.bitCount;
    // One 0x80, zeros up to 56 modulo 64, then the bit count little-endian.
    std::array<std::uint8_t, 72> padding{};
    padding[0] = 0x80;
    const std::size_t used = static_cast<std::size_t>(bitCount / 8 % 64);
    // Leaves exactly eight bytes of a block for the length. With 10 bytes used the padding is 46;
    // with 60 it is also 60, running into a further block. It ranges from 1 to 64, so the 0x80
    // always fits.
    const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
    MD5Update(context, std::span(padding).first(padLength));
    std::array<std::uint8_t, 8> length{};
    for (std::size_t i = 0; i < length.size(); ++i) {
        length[i] = static_cast<std::uint8_t>(bitCount >> (8 * i));
    }
    // These eight bytes complete the block, so the last Transform runs here and the state is
    // final.
    MD5Update(context, length);

    MD5Digest digest{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Least significant byte first: a state word 0x67452301 is written as 01 23 45 67.
        digest[i] = static_cast<std::uint8_t>(context.state[i / 4] >> (8 * (i % 4)));
    }
    // As RFC 1321 does: the buffer still holds the last block, a password
    // among it.
    WipeSecret(&context, sizeof context);
    return digest;
}

}  // namespace fernwick
