#include "net/HostName.h"

#include <gtest/gtest.h>

#include <cstring>

#include "net/SocketsStartup.h"
#include "protocol/SearchRequest.h"

namespace fernwick {
namespace {

// Winsock answers only once it is started; elsewhere starting is a no-op.
class HostNameTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(StartSockets()); }
};

TEST_F(HostNameTest, GivesTheNameNulTerminatedAndRefusesABufferTooShort) {
    char name[256] = {};
    ASSERT_EQ(QueryHostName(name, sizeof name), 0);
    const std::size_t length = std::strlen(name);
    ASSERT_GT(length, 0U);

    char tooShort[256];
    std::memset(tooShort, 'x', sizeof tooShort);
    EXPECT_NE(QueryHostName(tooShort, length), 0);  // no room for the NUL
}

TEST_F(HostNameTest, IsTheNameOfTheSearchRequest) {
    char name[256] = {};
    ASSERT_EQ(QueryHostName(name, sizeof name), 0);
    DeviceRecord record;
    MakeSearchRequest(record, QueryHostName);
    // 32 characters fit the field; a longer name leaves it empty.
    EXPECT_EQ(record.host_name(), std::strlen(name) <= 32 ? name : "");
}

}  // namespace
}  // namespace fernwick
