#include "protocol/SecretWipe.h"

#include <atomic>

namespace fernwick {

void WipeSecret(void* bytes, std::size_t count) {
    volatile auto* target = static_cast<unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = 0;
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void WipeText(std::string& secret) {
    // Within its capacity a string never moves its buffer, so this reaches
    // every byte it holds, the short-string buffer inside the object included.
    secret.resize(secret.capacity());
    WipeSecret(secret.data(), secret.size());
    secret.clear();
}

}  // namespace fernwick
