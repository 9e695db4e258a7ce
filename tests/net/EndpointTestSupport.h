#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/PlatformEndpoint.h"
#include "net/SocketsStartup.h"
#include "protocol/RecordLayout.h"
#include "support/Sandbox.h"

// What the endpoint tests of every platform share.
namespace fernwick {

inline constexpr int ENDPOINT_ERROR = DatagramEndpoint::ENDPOINT_ERROR;
inline constexpr const char* TOOL_ADDRESS = "10.77.0.1";
inline constexpr const char* UNTOUCHED_ADDRESS = "untouched";
inline constexpr std::uint16_t UNTOUCHED_PORT = 1;

inline std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i);
    }
    return bytes;
}

// ReceiveFrom as soon as a datagram that a peer has just sent is there:
// delivery inside the namespace is quick but not part of the send. Gives up
// after a few seconds so that a lost datagram fails instead of hanging.
inline int ReceiveArrived(PlatformEndpoint& tool, std::span<std::uint8_t> buffer,
                          std::string& address, std::uint16_t& port) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const int result = tool.ReceiveFrom(buffer, address, port);
        if (result != ENDPOINT_ERROR || !IsWouldBlock(tool.LastError()) ||
            std::chrono::steady_clock::now() > giveUp) {
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Checks the sandbox before any socket opens, then starts the sockets layer.
class InSandbox : public testing::Test {
  protected:
    void SetUp() override {
        test::RequireSandbox(test::Sandbox::Routed);
        ASSERT_TRUE(StartSockets());
    }
};

template <typename Case>
class InSandboxWithCases : public InSandbox, public testing::WithParamInterface<Case> {};

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// An endpoint without a socket fails every operation at once with EBADF.
inline void ExpectEveryOperationFailsWithoutASocket(PlatformEndpoint& tool) {
    const std::vector<std::uint8_t> record = Pattern(RECORD_SIZE, 0x70);
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address = UNTOUCHED_ADDRESS;
    std::uint16_t port = UNTOUCHED_PORT;

    EXPECT_EQ(tool.SetBroadcast(), ENDPOINT_ERROR);
    EXPECT_EQ(tool.LastError(), EBADF);
    EXPECT_EQ(tool.ReceiveFrom(buffer, address, port), ENDPOINT_ERROR);
    EXPECT_EQ(tool.LastError(), EBADF);
    EXPECT_EQ(address, UNTOUCHED_ADDRESS);
    EXPECT_EQ(port, UNTOUCHED_PORT);
    // Not the would-block error: a sender must not retry.
    EXPECT_EQ(tool.SendTo(record, DEVICE_PORT), ENDPOINT_ERROR);
    EXPECT_EQ(tool.LastError(), EBADF);
    EXPECT_EQ(tool.LocalPort(), 0);
    EXPECT_TRUE(tool.Sockets().empty());  // nothing for a front end to wait on
    EXPECT_EQ(tool.LostDatagrams(), 0U);
}

}  // namespace fernwick
