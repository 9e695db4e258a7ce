/*
 * Checks the version handshake of StartSockets() against a scripted layer, then once against the
 * platform's real one. Each scripted case fixes what the layer grants; the test then compares the
 * result, the version requested and the number of releases.
 */
#include "net/SocketsStartup.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace fernwick {
namespace {

// A layer that grants what it is told to and records what it is asked.
class ScriptedLayer final : public SocketsLayer {
  public:
    explicit ScriptedLayer(std::optional<SocketsVersion> granted) : m_granted(granted) {}

    // Grants the scripted version whatever is requested, so a case can offer a version that was
    // not asked for.
    std::optional<SocketsVersion> Start(SocketsVersion requested) override {
        m_requests.push_back(requested);
        return m_granted;
    }
    void Release() override { ++m_releases; }

    std::optional<SocketsVersion> m_granted;
    std::vector<SocketsVersion> m_requests;
    int m_releases = 0;
};

// nullopt stands for a layer that failed to start: there is nothing to give back, so its releases
// are 0.
struct StartupCase {
    const char* name;
    std::optional<SocketsVersion> granted;
    bool started;
    int releases;  // a layer that started with the wrong version is given back
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << c.name;
}

class SocketsStartupTest : public testing::TestWithParam<StartupCase> {};

TEST_P(SocketsStartupTest, StartsOnlyWhenExactlyVersionOneOneIsGranted) {
    const StartupCase& c = GetParam();
    ScriptedLayer layer(c.granted);

    EXPECT_EQ(StartSockets(layer), c.started);
    // Asserted, not expected, because the next line reads element 0.
    ASSERT_EQ(layer.m_requests.size(), 1U);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(layer.m_requests[0], (SocketsVersion{1, 1}));
    EXPECT_EQ(layer.m_releases, c.releases);
}

INSTANTIATE_TEST_SUITE_P(Granted, SocketsStartupTest,
                         testing::Values(StartupCase{"LayerFails", std::nullopt, false, 0},
                                         StartupCase{"Version1_0", SocketsVersion{1, 0}, false, 1},
                                         StartupCase{"Version2_1", SocketsVersion{2, 1}, false, 1},
                                         StartupCase{"Version2_2", SocketsVersion{2, 2}, false, 1},
                                         StartupCase{"Version1_1", SocketsVersion{1, 1}, true, 0}),
                         [](const testing::TestParamInfo<StartupCase>& param) {
                             return param.param.name;
                         });

TEST(PlatformSocketsStartupTest, StartsWithVersionOneOne) {
    EXPECT_TRUE(StartSockets());
}

}  // namespace
}  // namespace fernwick
