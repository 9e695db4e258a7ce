#include "protocol/SecretText.h"

namespace fernwick {

void WipeText(std::string& secret) {
    // Within its capacity a string never moves its buffer, so this reaches
    // every byte it holds, the short-string buffer inside the object included.
    secret.resize(secret.capacity());
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) {
        bytes[i] = '\0';
    }
    secret.clear();
}

}  // namespace fernwick
