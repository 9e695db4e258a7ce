#include "protocol/SecretWipe.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

// A short text lives in the string object itself, and moving it out clears
// only its first byte there: wiping reaches the rest.
TEST(SecretWipe, WipingReachesWhatAMoveLeftInTheStringItself) {
    std::string secret = "fifteen-letters";
    const std::string taken = std::move(secret);
    const std::string_view storage(secret.data(), secret.capacity());
    ASSERT_NE(storage.find("ifteen-letters"), std::string_view::npos);
    WipeText(secret);
    EXPECT_EQ(storage, std::string(storage.size(), '\0'));
}

}  // namespace
}  // namespace fernwick
