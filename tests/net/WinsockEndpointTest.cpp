// What only the Winsock endpoint shows.
#include <gtest/gtest.h>

#include "EndpointTestSupport.h"

namespace fernwick {
namespace {

TEST_F(InSandbox, TheReceiveBufferHoldsAMebibyte) {
    WinsockEndpoint tool;
    EXPECT_EQ(tool.ReceiveBufferBytes(), 0);
    ASSERT_TRUE(tool.Create());
    EXPECT_GE(tool.ReceiveBufferBytes(), WinsockEndpoint::RECEIVE_BUFFER_BYTES);
}

}  // namespace
}  // namespace fernwick
