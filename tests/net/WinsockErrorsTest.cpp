/*
 * Pins the translation of Winsock error codes to errno values, which lets IsWouldBlock() and
 * ErrorText() serve both platforms. Codes with no errno counterpart must pass through unchanged.
 */
#include "net/WinsockErrors.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "net/DatagramEndpoint.h"
#include "net/ErrorText.h"

namespace fernwick {
namespace {

struct ErrorCase {
    int wsa;
    int posix;
};

TEST(WinsockErrors, TheExchangesSeeErrnoValues) {
    for (const ErrorCase c : {ErrorCase{WSAEWOULDBLOCK, EWOULDBLOCK}, {WSAEMSGSIZE, EMSGSIZE},
                              {WSAENETUNREACH, ENETUNREACH}, {WSAEACCES, EACCES},
                              {WSAEHOSTUNREACH, EHOSTUNREACH}, {WSAEMFILE, EMFILE},
                              {WSAECONNRESET, ECONNRESET}, {WSAENOBUFS, ENOBUFS}}) {
        EXPECT_EQ(ErrnoFromWinsock(c.wsa), c.posix) << c.wsa;
    }
    // The translated value must also satisfy the shared predicate, not just equal the constant.
    EXPECT_TRUE(IsWouldBlock(ErrnoFromWinsock(WSAEWOULDBLOCK)));
}

// An unchanged code keeps its own number, so it cannot be mistaken for a would-block result.
TEST(WinsockErrors, ACodeWithoutAnErrnoStaysAsItIs) {
    EXPECT_EQ(ErrnoFromWinsock(WSANOTINITIALISED), WSANOTINITIALISED);
    EXPECT_EQ(ErrnoFromWinsock(WSAHOST_NOT_FOUND), WSAHOST_NOT_FOUND);
    EXPECT_FALSE(IsWouldBlock(ErrnoFromWinsock(WSANOTINITIALISED)));
}

// WSANOTINITIALISED is 10093, the number the text must carry.
TEST(WinsockErrors, ACodeOfWinsockAloneIsNamedByItsNumber) {
    EXPECT_EQ(ErrorText(WSANOTINITIALISED), "Windows Sockets error 10093");
}

}  // namespace
}  // namespace fernwick
