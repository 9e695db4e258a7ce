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

}  // namespace fernwick
