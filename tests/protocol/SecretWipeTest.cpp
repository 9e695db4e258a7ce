#include "protocol/SecretWipe.h"

#include <gtest/gtest.h>

#include <string>

namespace fernwick {
namespace {

// Every byte the buffer holds is zero afterwards, also what a shorter value
// left behind its end; the buffer itself stays, so it can be looked at.
TEST(SecretWipe, WipingOverwritesTheWholeBufferAndEmptiesTheText) {
    for (const std::size_t length : {std::size_t{5}, std::size_t{40}}) {
        SCOPED_TRACE(length);
        std::string secret(length, 'p');
        secret.resize(2);  // the rest of the password stays in the buffer
        const char* buffer = secret.data();
        const std::size_t capacity = secret.capacity();
        WipeText(secret);
        EXPECT_TRUE(secret.empty());
        ASSERT_EQ(secret.data(), buffer);
        EXPECT_EQ(std::string(buffer, capacity), std::string(capacity, '\0'));
    }
}

}  // namespace
}  // namespace fernwick
