// What only the POSIX endpoint can show: its descriptor, and a socket() that
// fails for want of one.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "EndpointTestSupport.h"

namespace fernwick {
namespace {

// The descriptor that the next socket() would get.
int LowestFreeDescriptor() {
    const int probe = ::open("/dev/null", O_RDONLY);
    ::close(probe);
    return probe;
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
