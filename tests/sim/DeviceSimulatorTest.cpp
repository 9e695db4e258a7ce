/*
 * Drives a DeviceSimulator without sockets or waiting: a test passes Handle the bytes of a
 * request, a sender and a point in time, and inspects the replies with their route, source and
 * delay. Time moves only as far as the argument says. A configure request is built from a device's
 * search answer, so a search has to come first. The simulator keeps its devices' settings between
 * calls, which is why tests can look at Settings() or search again after a configuration. What it
 * logs goes to a string stream, where some tests look for texts that must or must not appear.
 */
#include "sim/DeviceSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <sstream>

#include "SimTestSupport.h"
#include "protocol/Checksum.h"
#include "protocol/Classify.h"

namespace fernwick::sim {
namespace {

using test::AsRecord;
using test::Bytes;

class DeviceSimulatorTest : public ::testing::Test {
  protected:
    // The order counts: the tests address the broadcasting device as index 1 and expect the legacy
    // one last. The second device starts as a copy of the first and then gets its own MAC address,
    // password, source, route and delay, so an answer mixed up between them is noticed.
    static std::vector<DeviceSettings> Devices() {
        DeviceSettings broadcasting = test::Gateway();
        broadcasting.mac[5] = 0x02;
        broadcasting.password = "hall-b";
        broadcasting.source_address = 0x0A4D0102;
        broadcasting.route = ReplyRoute::BROADCAST;
        broadcasting.faults.delay_ms = 250;
        return {test::Gateway(), broadcasting, test::LegacyServer()};
    }

    // Sender and time are fixed, so no time passes between two calls in the tests that use this
    // helper.
    HandledRequest Handle(const DeviceRecord& request) {
        return simulator.Handle(Bytes(request), "10.77.0.1:40000", Clock::time_point{});
    }

    // Declared ahead of the simulator because members are built in this order and its constructor
    // takes both.
    test::CountingNonces nonces;
    std::ostringstream log;
    DeviceSimulator simulator{{.faults = {}, .devices = Devices()}, nonces, log};
};

TEST_F(DeviceSimulatorTest, EveryDeviceAnswersASearchByItsOwnRouteSourceAndDelay) {
    const HandledRequest handled = Handle(test::SearchRequest());

    ASSERT_EQ(handled.replies.size(), 3U);
    const auto devices = Devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(i);
        const Reply& reply = handled.replies[i];
        // The first two devices send a normal search answer, the legacy server its announcement.
        EXPECT_EQ(ClassifyDatagram(reply.bytes), i < 2 ? DG_SEARCH_ANSWER : DG_LEGACY_ANNOUNCEMENT);
        EXPECT_EQ(reply.route, devices[i].route);
        EXPECT_EQ(reply.source, devices[i].source_address);
        EXPECT_EQ(reply.delay.count(), devices[i].faults.delay_ms);
    }
    EXPECT_FALSE(handled.configured);
}

TEST_F(DeviceSimulatorTest, OnlyTheAddressedDeviceAnswersAConfigureRequestAndTakesIt) {
    // Reply 1 belongs to the broadcasting device, whose password "hall-b" the request then uses.
    const Datagram answer = Handle(test::SearchRequest()).replies[1].bytes;
    const DeviceEntry request = test::ConfigureRequest(
        answer, "admin", "hall-b", [](DeviceRecord& r) { r.set_location("Hall C"); });

    const HandledRequest handled = Handle(request.m_record);

    ASSERT_EQ(handled.replies.size(), 1U);
    EXPECT_TRUE(IsEcho(AsRecord(handled.replies[0].bytes), request.m_record));
    EXPECT_TRUE(handled.configured);
    // Both devices are checked: the addressed one has the new location, its neighbour still the
    // old.
    const auto settings = simulator.Settings();
    EXPECT_EQ(settings[0].location, "Hall A");
    EXPECT_EQ(settings[1].location, "Hall C");
    EXPECT_EQ(log.str().find("hall-b"), std::string::npos) << "the log shows a password";
    EXPECT_EQ(log.str().find(request.m_record.digest()), std::string::npos)
        << "the log shows a digest";
}

// Texts from the network reach the log only with their controls escaped: a
// request can neither drive the terminal nor forge a log line.
TEST_F(DeviceSimulatorTest, LogsTheTextsOfARequestWithTheirControlsEscaped) {
    DeviceRecord search = test::SearchRequest();
    search.set_host_name("PC\x1b[2J\n");
    // The checksum has to be renewed after the host name changes, or the record would be dropped
    // like the BadChecksum case below.
    StampChecksum(search);
    const Datagram answer = Handle(search).replies[0].bytes;
    // Carriage return and 0x9D each test the escaping of another field. The request is meant to be
    // refused, so that the line about the wrong digest is logged as well.
    const DeviceEntry refused = test::ConfigureRequest(
        answer, "ad\rmin", "hall-a", [](DeviceRecord& r) { r.set_nonce("nonce\x9d"); });
    Handle(refused.m_record);

    const std::string text = log.str();
    // The line feed of the host name appears as the four characters \x0a; the real one after the
    // bracket ends the log line.
    EXPECT_NE(text.find("(host PC\\x1b[2J\\x0a)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("user ad\\x0dmin, nonce nonce\\x9d\n"), std::string::npos) << text;
    EXPECT_NE(text.find("wrong digest over nonce nonce\\x9d,"), std::string::npos) << text;
    EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte such as 0xFC would be negative and count as a control,
        // hence the cast. The line feed is exempt because it ends each log line.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\n') || byte == 0x7F;
    })) << text;
}

// Works on its own copy. The builders below use it so that a record is wrong in its tag or opcode
// alone and not in its checksum as well.
DeviceRecord Stamped(DeviceRecord record) {
    StampChecksum(record);
    return record;
}

struct NotARequest {
    const char* name;
    Datagram bytes;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class NotARequestTest : public DeviceSimulatorTest,
                        public ::testing::WithParamInterface<NotARequest> {};

TEST_P(NotARequestTest, GetsNoAnswer) {
    // Calls the simulator directly, since the fixture's helper takes a whole record and these
    // bytes may have another length.
    EXPECT_TRUE(
        simulator.Handle(GetParam().bytes, "10.77.0.1:40000", Clock::time_point{}).replies.empty());
}

// Cuts the search request or pads it with zeros. The lengths used, 303 and 305, lie one byte to
// either side of 304.
Datagram Resized(std::size_t length) {
    Datagram bytes = Bytes(test::SearchRequest());
    bytes.resize(length, 0);
    return bytes;
}

Datagram WithBadChecksum() {
    Datagram bytes = Bytes(test::SearchRequest());
    // Flipping a bit gives a different checksum whatever the right one is; writing a fixed value
    // might happen to match.
    bytes[rec::checksum.offset] ^= 0x01;
    return bytes;
}

// Written raw: a tag of 16 characters leaves no room for a NUL.
DeviceRecord Tagged(std::string_view tag) {
    DeviceRecord record = test::SearchRequest();
    std::uint8_t* field = record.bytes().data() + rec::tag.offset;
    // The whole field is cleared first, so nothing of the former tag remains behind a shorter one.
    // The tag must not be longer than the field.
    std::fill_n(field, rec::tag.width, std::uint8_t{0});
    std::copy(tag.begin(), tag.end(), field);
    return Stamped(record);
}

DeviceRecord WithOpcode(std::uint8_t opcode) {
    DeviceRecord record = test::SearchRequest();
    record.set_opcode(opcode);
    return Stamped(record);
}

// Apart from the empty one, each datagram is a good search request with one thing changed, so a
// reply points to the check that let it pass.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, NotARequestTest,
    ::testing::Values(NotARequest{"Empty", {}}, NotARequest{"Short", Resized(303)},
                      NotARequest{"Long", Resized(305)},
                      NotARequest{"BadChecksum", WithBadChecksum()},
                      NotARequest{"DeviceTag", Bytes(Tagged(DEVICE_TAG))},
                      NotARequest{"ToolTagCapitalised", Bytes(Tagged("Quorvanelocator"))},
                      NotARequest{"ToolTagWithoutNul", Bytes(Tagged("quorvanelocatorX"))},
                      NotARequest{"OpcodeOne", Bytes(WithOpcode(1))}),
    test::CaseName());

TEST(DeviceSimulatorFaults, GlobalFaultsApplyToEveryDevice) {
    test::CountingNonces nonces;
    std::ostringstream log;
    DeviceSimulator simulator({.faults = {.duplicate = true, .delay_ms = 40},
                               .devices = {test::Gateway(), test::LegacyServer()}},
                              nonces, log);

    const HandledRequest handled =
        simulator.Handle(Bytes(test::SearchRequest()), "10.77.0.1:1", Clock::time_point{});

    // Two devices, each answering twice, make four replies. The duplicates carry the same 40 ms as
    // the first copies, and the legacy server is subject to the faults too.
    ASSERT_EQ(handled.replies.size(), 4U);
    for (const Reply& reply : handled.replies) {
        EXPECT_EQ(reply.delay.count(), 40);
    }
}

TEST(DeviceSimulatorFaults, SpreadPacesTheAnswersOfAllDevicesToOneRequest) {
    test::CountingNonces nonces;
    std::ostringstream log;
    std::vector<DeviceSettings> devices(4, test::Gateway());
    for (std::size_t i = 0; i < devices.size(); ++i) {
        // The devices are copies of one another, so each needs its own MAC address for a configure
        // request to reach one alone.
        devices[i].mac[5] = static_cast<std::uint8_t>(i);
    }
    DeviceSimulator simulator({.faults = {.spread_ms = 400}, .devices = devices}, nonces, log);

    const HandledRequest search =
        simulator.Handle(Bytes(test::SearchRequest()), "10.77.0.1:1", Clock::time_point{});
    ASSERT_EQ(search.replies.size(), 4U);
    for (std::size_t i = 0; i < search.replies.size(); ++i) {
        // 400 ms over four answers makes steps of 100 ms: 0, 100, 200 and 300.
        EXPECT_EQ(search.replies[i].delay.count(), 100 * static_cast<long>(i));
    }
    // Taken from the last device, whose search answer waited 300 ms. The password is not the
    // gateway's, but a refusal is an answer too, and only number and delay are checked.
    const DeviceEntry request = test::ConfigureRequest(search.replies[3].bytes, "admin", "admin");
    const HandledRequest configure =
        simulator.Handle(Bytes(request.m_record), "10.77.0.1:1", Clock::time_point{});
    ASSERT_EQ(configure.replies.size(), 1U);
    EXPECT_EQ(configure.replies[0].delay.count(), 0);  // the only answer: at once
}

// A host that bursts on every request it hears, itself silent: its empty
// datagrams leave unpaced from its own address, ahead of the device's answer,
// for a configure request meant for another device too.
TEST(DeviceSimulatorFaults, ABurstLeavesAheadOfEveryAnswerOnEveryRequestHeard) {
    test::CountingNonces nonces;
    std::ostringstream log;
    DeviceSettings host = test::Gateway();
    host.mac[5] = 0x09;
    host.source_address = 0x0A4D0109;
    // Silent stops the host's own answers but not its burst.
    host.faults = Faults{.silent = true, .burst = 3};
    DeviceSimulator simulator({.faults = {}, .devices = {test::Gateway(), host}}, nonces, log);

    const HandledRequest search =
        simulator.Handle(Bytes(test::SearchRequest()), "10.77.0.1:1", Clock::time_point{});
    // The last reply is the gateway's answer: the burst comes first although the host is second in
    // the list.
    const DeviceEntry request =
        test::ConfigureRequest(search.replies.back().bytes, "admin", "hall-a");
    const HandledRequest configure =
        simulator.Handle(Bytes(request.m_record), "10.77.0.1:1", Clock::time_point{});

    for (const HandledRequest* handled : {&search, &configure}) {
        // Three empty datagrams and one answer. The answer is the gateway's both times, since the
        // host is silent and the configure request is not for it.
        ASSERT_EQ(handled->replies.size(), 4U);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Reply& burst = handled->replies[i];
            EXPECT_TRUE(burst.bytes.empty());
            EXPECT_FALSE(burst.paced);
            EXPECT_EQ(burst.source, host.source_address);
            EXPECT_EQ(burst.delay.count(), 0);
        }
        EXPECT_EQ(handled->replies[3].bytes.size(), RECORD_SIZE);
        EXPECT_TRUE(handled->replies[3].paced);
    }
    // The burst does not keep the gateway from taking its configuration.
    EXPECT_TRUE(configure.configured);
}

// What a device's configure answer says, or "nothing".
std::string Verdict(const HandledRequest& handled, const DeviceRecord& request) {
    if (handled.replies.empty()) {
        return "nothing";
    }
    // Looks at the first reply only, which is enough for devices that neither burst nor share the
    // request with others.
    const DeviceRecord answer = AsRecord(handled.replies.front().bytes);
    // The echo is tried first, then the refusal; an answer that is neither counts as a negotiation
    // step.
    return IsEcho(answer, request) ? "echo" : RefusesDigest(answer) ? "refusal" : "step";
}

TEST(DeviceSimulatorQuirks, ARestartingDeviceHearsNothingUntilItsRestartEnds) {
    using namespace std::chrono_literals;
    test::CountingNonces nonces;
    std::ostringstream log;
    DeviceSettings restarting = test::Gateway();
    restarting.faults.restart_ms = 3000;
    DeviceSettings other = test::Gateway();
    other.mac[5] = 0x02;
    DeviceSimulator simulator({.faults = {}, .devices = {restarting, other}}, nonces, log);
    // Ten seconds in, so that the search one second earlier still has a positive time. The other
    // times count from here, the moment the configuration is taken.
    const Clock::time_point taken = Clock::time_point{} + 10s;
    const auto handle = [&](const DeviceRecord& request, Clock::duration after) {
        return simulator.Handle(Bytes(request), "10.77.0.1:1", taken + after);
    };
    const Datagram answer = handle(test::SearchRequest(), -1s).replies.at(0).bytes;
    const DeviceRecord configure =
        test::ConfigureRequest(answer, "admin", "hall-a", [](DeviceRecord& r) {
            r.set_location("Hall R");
        }).m_record;
    // Taking the configuration is what starts the restart of 3000 ms.
    ASSERT_EQ(Verdict(handle(configure, 0s), configure), "echo");

    // The first and last instants of the restart and one between. At 2999 ms the device is still
    // deaf, at 3000 ms it hears again, so the end itself is no longer part of the restart.
    for (const Clock::duration after : {0ms, 1500ms, 2999ms}) {
        SCOPED_TRACE(std::chrono::duration_cast<std::chrono::milliseconds>(after).count());
        const HandledRequest search = handle(test::SearchRequest(), after);
        ASSERT_EQ(search.replies.size(), 1U) << "a search heard while restarting";
        EXPECT_EQ(AsRecord(search.replies[0].bytes).mac(), other.mac);
        // The same request that was echoed before now gets nothing, and hearing it does not
        // prolong the restart.
        const HandledRequest again = handle(configure, after);
        EXPECT_EQ(Verdict(again, configure), "nothing") << "a configure request heard";
        EXPECT_FALSE(again.configured);
    }
    const HandledRequest search = handle(test::SearchRequest(), 3000ms);
    ASSERT_EQ(search.replies.size(), 2U);
    EXPECT_EQ(AsRecord(search.replies[0].bytes).mac(), restarting.mac);
    // The location set before the restart is still there after it.
    EXPECT_EQ(AsRecord(search.replies[0].bytes).location(), "Hall R");
    EXPECT_NE(log.str().find(": restarting, hears nothing\n"), std::string::npos) << log.str();
}

// Only the echo of a configuration taken is lost; a refusal and a negotiation
// step still arrive.
TEST(DeviceSimulatorQuirks, ALostEchoLeavesTheConfigurationTaken) {
    const struct {
        const char* name;
        unsigned negotiations;
        const char* password;
        const char* verdict;
        // Whether the request changes the device, which the verdict alone does not tell: a lost
        // echo reads "nothing" and yet the configuration is taken.
        bool taken;
    } cases[] = {
        {"right password", 0, "hall-a", "nothing", true},
        {"negotiation step", 1, "hall-a", "step", false},
        {"wrong password", 0, "wrong", "refusal", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::CountingNonces nonces;
        std::ostringstream log;
        DeviceSettings device = test::Gateway();
        // With one negotiation pending, even the right password first gets a step and changes
        // nothing.
        device.negotiations = c.negotiations;
        DeviceSimulator simulator({.faults = {.lost_echo = true}, .devices = {device}}, nonces,
                                  log);
        const Datagram answer =
            simulator.Handle(Bytes(test::SearchRequest()), "10.77.0.1:1", Clock::time_point{})
                .replies.at(0)
                .bytes;
        const DeviceRecord request =
            test::ConfigureRequest(answer, "admin", c.password, [](DeviceRecord& r) {
                r.set_location("Hall L");
            }).m_record;

        const HandledRequest handled =
            simulator.Handle(Bytes(request), "10.77.0.1:1", Clock::time_point{});

        EXPECT_EQ(Verdict(handled, request), c.verdict);
        EXPECT_EQ(handled.configured, c.taken);
        // Compares two truth values, so the location must be new where the request is taken and
        // unchanged where it is not.
        EXPECT_EQ(simulator.Settings()[0].location == "Hall L", c.taken);
    }
}

// Which devices answered each of ten searches: a line per search, a '+' or a
// '.' per device.
std::vector<std::string> AnsweredSearches(unsigned seed) {
    test::CountingNonces nonces;
    std::ostringstream log;
    std::vector<DeviceSettings> devices(4, test::Gateway());
    for (std::size_t i = 0; i < devices.size(); ++i) {
        // The last MAC byte is the device's index, and below it picks the column. The position of
        // a reply would not do, as lost answers leave no gap.
        devices[i].mac[5] = static_cast<std::uint8_t>(i);
    }
    // One simulator serves all ten searches, so the losses follow one sequence from the seed; a
    // new one per search would start it again.
    DeviceSimulator simulator(
        {.faults = {.search_loss_percent = 50}, .devices = devices, .seed = seed}, nonces, log);
    std::vector<std::string> answered;
    for (int search = 0; search < 10; ++search) {
        std::string line(devices.size(), '.');
        for (const Reply& reply :
             simulator.Handle(Bytes(test::SearchRequest()), "10.77.0.1:1", Clock::time_point{})
                 .replies) {
            // Answers from devices 0 and 3 alone give "+..+".
            line[AsRecord(reply.bytes).mac()[5]] = '+';
        }
        answered.push_back(line);
    }
    return answered;
}

TEST(DeviceSimulatorQuirks, TheSameSeedAnswersTheSameSearches) {
    const auto answered = AnsweredSearches(7);

    EXPECT_EQ(AnsweredSearches(7), answered);
    EXPECT_NE(AnsweredSearches(8), answered);
    // Both signs must occur somewhere in the forty places. Were all answers lost, or none, equal
    // runs would say nothing about the seed.
    const auto all = std::accumulate(answered.begin(), answered.end(), std::string());
    EXPECT_NE(all.find('+'), std::string::npos) << "no search answered";
    EXPECT_NE(all.find('.'), std::string::npos) << "every search answered";
}

}  // namespace
}  // namespace fernwick::sim
