/*
 * Sends requests through a recorder placed in front of a scripted socket and checks its counts and
 * failures, kept apart by opcode. Sends are made to fail first, so each count covers only what
 * went out. Receiving and the broadcast setting are checked to reach the socket unchanged.
 */
#include "cli/commands/SendRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "protocol/RecordLayout.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick::test {
namespace {

// Zero but for the opcode, the one byte the recorder needs to tell requests apart.
std::vector<std::uint8_t> Request(std::uint8_t opcode) {
    std::vector<std::uint8_t> record(RECORD_SIZE, 0);
    record[rec::opcode.offset] = opcode;
    return record;
}

TEST(SendRecorder, NotesWhatBecameOfTheRecordsByOpcodeAndPassesEverythingOn) {
    ScriptedEndpoint socket;
    SendRecorder recorder(socket);
    socket.FailSends(2, EWOULDBLOCK);  // tried again: only the last try counts
    EXPECT_EQ(recorder.SendTo(Request(OP_SEARCH), DEVICE_PORT), DatagramEndpoint::ENDPOINT_ERROR);
    EXPECT_TRUE(IsWouldBlock(recorder.LastError()));
    recorder.SendTo(Request(OP_SEARCH), DEVICE_PORT);
    recorder.SendTo(Request(OP_SEARCH), DEVICE_PORT);
    socket.FailSends(1, ENETUNREACH);
    recorder.SendTo(Request(OP_CONFIGURE), DEVICE_PORT);
    recorder.SendTo(Request(OP_CONFIGURE), DEVICE_PORT);

    // Three tries, two of them failed: one sent.
    EXPECT_EQ(recorder.Sent(OP_SEARCH), 1);
    EXPECT_EQ(recorder.LastFailure(OP_SEARCH), std::nullopt);
    EXPECT_EQ(recorder.Sent(OP_CONFIGURE), 1);
    // Still there after the second configuration went out, whereas EWOULDBLOCK left no failure
    // behind for the search.
    EXPECT_EQ(recorder.LastFailure(OP_CONFIGURE), ENETUNREACH);
    EXPECT_EQ(socket.Sent().size(), 2U);

    socket.Queue({1, 2, 3}, "10.77.1.1");
    std::array<std::uint8_t, RECORD_SIZE> buffer{};
    std::string address;
    std::uint16_t port = 0;
    EXPECT_EQ(recorder.ReceiveFrom(buffer, address, port), 3);
    EXPECT_EQ(address, "10.77.1.1");
    EXPECT_EQ(recorder.SetBroadcast(), 0);
    EXPECT_EQ(socket.BroadcastCalls(), 1);
}

}  // namespace
}  // namespace fernwick::test
