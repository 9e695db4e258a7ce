/*
 * Draws one 64-bit number per nonce and spells it as 16 hexadecimal digits, four bits each, lowest
 * bits first.
 */
#include "sim/NonceSource.h"

namespace fernwick::sim {

RandomNonceSource::RandomNonceSource() : m_engine(std::random_device{}()) {}

std::string RandomNonceSource::Next() {
    constexpr char HEX[] = "0123456789abcdef";
    std::uint64_t value = m_engine();
    std::string nonce(16, '0');
    for (char& digit : nonce) {
        digit = HEX[value & 0x0FU];
        value >>= 4;
    }
    return nonce;
}

}  // namespace fernwick::sim
