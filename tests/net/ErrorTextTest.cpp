#include "net/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace fernwick {
namespace {

// The same words on every platform, also where the C runtime knows no socket
// errors (Windows).
TEST(ErrorText, NamesTheEndpointsErrorsInTheSameWordsEverywhere) {
    EXPECT_EQ(ErrorText(ENETUNREACH), "Network is unreachable");
    EXPECT_EQ(ErrorText(EMSGSIZE), "Message too long");
    EXPECT_EQ(ErrorText(EACCES), "Permission denied");
    EXPECT_EQ(ErrorText(EMFILE), "Too many open files");
    EXPECT_EQ(ErrorText(ENOBUFS), "No buffer space available");
}

}  // namespace
}  // namespace fernwick
