// What only the POSIX endpoint can show: its descriptor, a socket() that
// fails for want of one, and the receive queue as Linux grants it.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "EndpointTestSupport.h"
#include "Peer.h"
#include "protocol/RecordLayout.h"

namespace fernwick {
namespace {

// The descriptor that the next socket() would get.
int LowestFreeDescriptor() {
    const int probe = ::open("/dev/null", O_RDONLY);
    ::close(probe);
    return probe;
}

// Linux grants at most net.core.rmem_max of the 1 MiB asked for, and reports
// twice what it grants.
TEST_F(InSandbox, AsksForAReceiveQueueOfOneMebibyte) {
    long rmemMax = 0;
    std::ifstream("/proc/sys/net/core/rmem_max") >> rmemMax;
    ASSERT_GT(rmemMax, 0);
    UdpEndpoint tool;
    ASSERT_TRUE(tool.Create());
    EXPECT_EQ(tool.ReceiveBufferBytes(),
              2 * std::min(rmemMax, long{DatagramEndpoint::RECEIVE_BUFFER_BYTES}));
}

TEST_F(InSandbox, CloseAndDestructionGiveTheSocketBack) {
    const int lowestFree = LowestFreeDescriptor();
    {
        UdpEndpoint tool;
        ASSERT_TRUE(tool.Create());
        EXPECT_NE(LowestFreeDescriptor(), lowestFree);
        tool.Close();
        EXPECT_EQ(LowestFreeDescriptor(), lowestFree);
        ASSERT_TRUE(tool.Create());
        EXPECT_NE(tool.LocalPort(), 0);
    }
    EXPECT_EQ(LowestFreeDescriptor(), lowestFree);
}

// Linux counts what the full queue dropped, and the endpoint reads the count
// at any time, also when nothing came after the drops.
TEST_F(InSandbox, CountsTheDatagramsItsFullQueueDropped) {
    constexpr int SENT = 20000;  // far more than a queue of 2 MiB holds
    UdpEndpoint tool;
    ASSERT_TRUE(tool.Create());
    test::Peer device(DEVICE_PORT);
    for (int i = 0; i < SENT; ++i) {
        device.SendTo(TOOL_ADDRESS, tool.LocalPort(), {});
    }
    const std::uint64_t lost = tool.LostDatagrams();
    EXPECT_GT(lost, 0U);
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address;
    std::uint16_t port = 0;
    std::uint64_t read = 0;
    while (read + lost < SENT && ReceiveArrived(tool, buffer, address, port) == 0) {
        ++read;
    }
    EXPECT_EQ(read + lost, static_cast<std::uint64_t>(SENT));
    EXPECT_EQ(tool.LostDatagrams(), lost);
}

// Lowers the open-file limit to the lowest free descriptor, so that the next
// socket() fails with EMFILE; the limit comes back on leaving.
class DescriptorsExhausted {
  public:
    DescriptorsExhausted() {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = static_cast<rlim_t>(LowestFreeDescriptor());
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorsExhausted() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    DescriptorsExhausted(const DescriptorsExhausted&) = delete;
    DescriptorsExhausted& operator=(const DescriptorsExhausted&) = delete;

  private:
    rlimit m_saved{};
};

TEST_F(InSandbox, AFailedCreateLeavesNoSocket) {
    UdpEndpoint tool;
    {
        const DescriptorsExhausted exhausted;
        ASSERT_FALSE(tool.Create());
        EXPECT_EQ(tool.LastError(), EMFILE);
    }
    ExpectEveryOperationFailsWithoutASocket(tool);
}

}  // namespace
}  // namespace fernwick
