// What only the Winsock endpoint shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "EndpointTestSupport.h"

namespace fernwick {
namespace {

// The receive buffer a socket can get: Windows grants what is asked; under
// Wine the Linux kernel caps it at net.core.rmem_max, which Wine's drive Z:
// shows.
int ReceiveBufferLimit() {
    std::ifstream limit("/proc/sys/net/core/rmem_max");
    int bytes = 0;
    return limit >> bytes ? bytes : WinsockEndpoint::WINSOCK_RECEIVE_BUFFER_BYTES;
}

TEST_F(InSandbox, TheReceiveBufferHoldsFourMebibytes) {
    WinsockEndpoint tool;
    EXPECT_EQ(tool.ReceiveBufferBytes(), 0);
    ASSERT_TRUE(tool.Create());
    EXPECT_GE(tool.ReceiveBufferBytes(),
              std::min(WinsockEndpoint::WINSOCK_RECEIVE_BUFFER_BYTES, ReceiveBufferLimit()));
}

}  // namespace
}  // namespace fernwick
