#include "sim/Faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "protocol/Checksum.h"
#include "protocol/Classify.h"
#include "protocol/TextField.h"
#include "sim/SimulatedDevice.h"

namespace fernwick::sim {
namespace {

// What a receiver makes of one datagram, told apart by the fault that made it.
std::string Describe(const Datagram& datagram, const MacAddress& ownMac) {
    // The order of these checks matters. All sizes but RECORD_SIZE are sorted out first, because
    // AsRecord below reads that many bytes whatever the datagram holds.
    if (datagram.empty()) {
        return "empty";
    }
    if (datagram.size() == OVERSIZE_LENGTH) {
        return "oversize";
    }
    if (datagram.size() == ANNOUNCEMENT_SIZE) {
        return ClassifyDatagram(datagram) == DG_LEGACY_ANNOUNCEMENT ? "announcement" : "?";
    }
    if (datagram.size() != RECORD_SIZE) {
        return "size " + std::to_string(datagram.size());
    }
    const DeviceRecord record = test::AsRecord(datagram);
    // Tested before the tag, so "wrong tag" also says that the checksum is right: a receiver can
    // reject such a record by its tag alone.
    if (!VerifyChecksum(record)) {
        return "bad checksum";
    }
    if (record.tag() == "Fernwick198") {
        return "wrong tag";
    }
    // Both zero-MAC faults give a configure answer without a MAC. Only the digest tells them
    // apart: empty means a refusal, anything else asks for another negotiation step.
    if (ClassifyDatagram(datagram) == DG_CONFIGURE_ANSWER && record.mac() == MacAddress{}) {
        return record.digest().empty() ? "zero-MAC refusal" : "zero-MAC step";
    }
    if (ClassifyDatagram(datagram) != DG_SEARCH_ANSWER) {
        return "?";
    }
    return record.mac() == ownMac ? "answer" : "foreign answer";
}

// One set of faults and the labels of the datagrams it must produce, in sending order. An empty
// list means that nothing is sent.
struct FaultCase {
    const char* name;
    Faults faults;
    bool legacy;  // the device answers with an announcement
    std::vector<std::string> sent;
};

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

// Compares the labels of everything ApplyFaults returns for one search answer with the list of the
// case, so a missing, extra or reordered datagram fails too.
TEST_P(FaultTest, SendsWhatTheFaultSays) {
    test::CountingNonces nonces;
    const DeviceSettings settings = GetParam().legacy ? test::LegacyServer() : test::Gateway();
    SimulatedDevice device(settings, nonces);
    const Datagram answer = device.Answer(test::SearchRequest())->bytes;

    const std::vector<Datagram> sent = ApplyFaults(GetParam().faults, answer);

    std::vector<std::string> described;
    for (const auto& datagram : sent) {
        described.push_back(Describe(datagram, settings.mac));
    }
    EXPECT_EQ(described, GetParam().sent);
    // The label only shows the length of an oversize datagram. This checks that it still starts
    // with the complete answer and is merely longer.
    if (GetParam().faults.oversize) {
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_TRUE(std::equal(answer.begin(), answer.end(), sent.front().begin()));
    }
}

// Some cases combine faults to fix which one wins: silence suppresses a flood, and a duplicate
// repeats the already broken answer. A flood of 6 gives 7 datagrams, the answer and then five
// kinds in turn, so the sixth extra one is a foreign answer again. An announcement passes
// unchanged through the faults that need a checksum, a tag or a configure answer.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(FaultCase{"None", {}, false, {"answer"}},
                      FaultCase{"BadChecksum", {.bad_checksum = true}, false, {"bad checksum"}},
                      FaultCase{"WrongTag", {.wrong_tag = true}, false, {"wrong tag"}},
                      FaultCase{"Oversize", {.oversize = true}, false, {"oversize"}},
                      FaultCase{"Empty", {.empty = true}, false, {"empty"}},
                      FaultCase{"Duplicate", {.duplicate = true}, false, {"answer", "answer"}},
                      FaultCase{"ForeignMac", {.foreign_mac = true}, false, {"foreign answer"}},
                      FaultCase{"Silent", {.silent = true}, false, {}},
                      FaultCase{"SilentBeatsFlood", {.silent = true, .flood = 3}, false, {}},
                      FaultCase{"Flood",
                                {.flood = 6},
                                false,
                                {"answer", "foreign answer", "bad checksum", "wrong tag", "empty",
                                 "oversize", "foreign answer"}},
                      FaultCase{"DuplicateOfABrokenAnswer",
                                {.bad_checksum = true, .duplicate = true},
                                false,
                                {"bad checksum", "bad checksum"}},
                      FaultCase{"ZeroMacConfigure",
                                {.zero_mac_configure = true},
                                false,
                                {"answer", "zero-MAC step"}},
                      FaultCase{"ZeroMacRefusal",
                                {.zero_mac_refusal = true},
                                false,
                                {"answer", "zero-MAC refusal"}},
                      FaultCase{"AnnouncementHasNoZeroMacTwin",
                                {.zero_mac_configure = true, .zero_mac_refusal = true},
                                true,
                                {"announcement"}},
                      FaultCase{"AnnouncementHasNoChecksumToBreak",
                                {.bad_checksum = true, .wrong_tag = true},
                                true,
                                {"announcement"}}),
    test::CaseName());

// A receiver that tells devices apart by MAC must see each valid flood answer as another device.
TEST(FloodTest, EveryValidDatagramCarriesAMacOfItsOwn) {
    test::CountingNonces nonces;
    SimulatedDevice device(test::Gateway(), nonces);
    const Datagram answer = device.Answer(test::SearchRequest())->bytes;

    const std::vector<Datagram> sent = ApplyFaults({.flood = 500}, answer);

    ASSERT_EQ(sent.size(), 501U);
    std::set<MacAddress> macs;
    std::size_t valid = 0;
    for (const auto& datagram : sent) {
        if (ClassifyDatagram(datagram) == DG_SEARCH_ANSWER) {
            ++valid;
            macs.insert(test::AsRecord(datagram).mac());
        }
    }
    // The 500 extra datagrams go through five kinds, one of them valid, which makes 100. The
    // device's own answer is the other one.
    EXPECT_EQ(valid, 101U);
    // The set drops repeated MACs, so equal counts prove that none occurs twice.
    EXPECT_EQ(macs.size(), valid);
}

// A device that never lets a negotiation end: each configure answer asks for
// another step, with a nonce never seen before or with the one just sent.
TEST(NegotiationFaultTest, EveryConfigureAnswerAsksForAnotherStep) {
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "endless" : "stuck");
        test::CountingNonces nonces;
        SimulatedDevice device(test::Gateway(), nonces);
        const Datagram searchAnswer = device.Answer(test::SearchRequest())->bytes;
        // The password is not the gateway's, which is "hall-a", so the device by itself would
        // refuse with an empty digest. The fault has to turn that into a step, which the
        // RefusesDigest check below confirms.
        DeviceEntry request = test::ConfigureRequest(searchAnswer, "admin", "admin");
        const Faults faults{.endless_negotiation = fresh, .stuck_negotiation = !fresh};
        // Starts with the nonce of the search answer, which the first request already uses, so a
        // first step that repeats it counts as seen.
        std::set<std::string> nonces_seen{request.m_record.nonce()};
        for (int round = 0; round < 3; ++round) {
            const auto sent = ApplyFaults(faults, device.Answer(request.m_record)->bytes);
            ASSERT_EQ(sent.size(), 1U);
            const DeviceRecord answer = test::AsRecord(sent.front());
            EXPECT_EQ(ClassifyDatagram(sent.front()), DG_CONFIGURE_ANSWER);
            EXPECT_EQ(answer.mac(), request.m_record.mac());
            EXPECT_FALSE(IsEcho(answer, request.m_record));
            EXPECT_FALSE(RefusesDigest(answer));
            // insert reports whether the nonce was new. The endless fault must bring a new one in
            // each round, the stuck fault must never do so.
            EXPECT_EQ(nonces_seen.insert(answer.nonce()).second, fresh);
            TakeOverNonce(request, answer);  // as the tool answers a step
        }
    }
}

// A host that answers in a device's name: what it sends to a search and to a
// configure request whose password is wrong.
TEST(ImpostorFaultTest, ForgesTheSearchAnswerOrTheConfigureAnswer) {
    const struct {
        const char* name;
        Faults faults;
        std::vector<std::string> toSearch;  // the nonce of each search answer
        const char* toConfigure;            // "echo", "refusal" or "nothing"
    } cases[] = {
        {"none", {}, {"nonce-2"}, "refusal"},
        {"empty nonce", {.empty_nonce = true}, {""}, "refusal"},
        {"configure only", {.configure_only = true}, {}, "refusal"},
        {"forged echo", {.configure_only = true, .forged_echo = true}, {}, "echo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::CountingNonces nonces;
        SimulatedDevice device(test::Gateway(), nonces);
        const DeviceRecord search = test::SearchRequest();
        const Datagram searchAnswer = device.Answer(search)->bytes;
        std::vector<std::string> toSearch;
        for (const auto& sent :
             ApplyFaults(c.faults, ForgeAnswer(c.faults, search, searchAnswer))) {
            ASSERT_EQ(ClassifyDatagram(sent), DG_SEARCH_ANSWER);
            toSearch.push_back(test::AsRecord(sent).nonce());
            DeviceRecord withDevicesNonce = test::AsRecord(sent);
            withDevicesNonce.set_nonce("nonce-2");
            EXPECT_TRUE(IsEcho(withDevicesNonce, test::AsRecord(searchAnswer)));  // nothing else
        }
        EXPECT_EQ(toSearch, c.toSearch);

        const DeviceRecord request =
            test::ConfigureRequest(searchAnswer, "admin", "wrong").m_record;
        const auto sent =
            ApplyFaults(c.faults, ForgeAnswer(c.faults, request, device.Answer(request)->bytes));
        ASSERT_EQ(sent.size(), 1U);
        ASSERT_EQ(ClassifyDatagram(sent.front()), DG_CONFIGURE_ANSWER);
        const DeviceRecord answer = test::AsRecord(sent.front());
        EXPECT_EQ(IsEcho(answer, request) ? "echo"
                  : RefusesDigest(answer) ? "refusal"
                                          : "?",
                  std::string(c.toConfigure));
    }
}

// Answer i of n leaves after i/n of the spread: 3000 ms over 300 answers is one every 10 ms, so
// the last leaves at 2990, before the spread ends. A spread of 0 delays nothing.
TEST(SpreadTest, AnswersLeaveEvenlyOverTheSpread) {
    EXPECT_EQ(Spread(3000, 0, 300).count(), 0);
    EXPECT_EQ(Spread(3000, 1, 300).count(), 10);
    EXPECT_EQ(Spread(3000, 299, 300).count(), 2990);
    EXPECT_EQ(Spread(3000, 0, 1).count(), 0);  // a lone answer at once
    EXPECT_EQ(Spread(0, 5, 10).count(), 0);
}

// Whether each of 1000 searches heard loses its answer.
std::vector<bool> Losses(unsigned percent, unsigned seed, const MacAddress& mac) {
    std::vector<bool> losses;
    for (std::uint64_t search = 0; search < 1000; ++search) {
        losses.push_back(LosesSearchAnswer(percent, seed, mac, search));
    }
    return losses;
}

TEST(SearchLossTest, LosesItsShareOfTheSearches) {
    const struct {
        unsigned percent;
        std::ptrdiff_t least;
        std::ptrdiff_t most;
    } cases[] = {{0, 0, 0}, {1, 1, 25}, {30, 250, 350}, {99, 975, 999}, {100, 1000, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        const auto losses = Losses(c.percent, 7, test::Gateway().mac);
        const std::ptrdiff_t lost = std::count(losses.begin(), losses.end(), true);
        EXPECT_GE(lost, c.least);
        EXPECT_LE(lost, c.most);
    }
}

// Another seed loses other searches, and so does another device under one
// seed: neighbouring devices do not fall silent together.
TEST(SearchLossTest, TheSeedAndTheMacPickTheSearchesLost) {
    const MacAddress mac = test::Gateway().mac;
    MacAddress neighbour = mac;
    neighbour[5] ^= 0x01;

    EXPECT_NE(Losses(50, 8, mac), Losses(50, 7, mac));
    EXPECT_NE(Losses(50, 7, neighbour), Losses(50, 7, mac));
}

// Switches are joined by "or", while numbers take the larger value and are not summed: delays of
// 100 and 300 give 300, floods of 5 and 2 give 5.
TEST(CombineTest, GlobalFaultsAddToTheDevicesOwn) {
    const Faults combined = Combine({.duplicate = true, .delay_ms = 100, .flood = 5},
                                    {.silent = true, .delay_ms = 300, .flood = 2});

    EXPECT_EQ(combined, (Faults{.duplicate = true, .silent = true, .delay_ms = 300, .flood = 5}));
}

TEST(CombineTest, QuirksAddUpAsTheOtherFaults) {
    const Faults combined = Combine({.restart_ms = 2000, .search_loss_percent = 10},
                                    {.restart_ms = 500, .lost_echo = true});

    EXPECT_EQ(combined, (Faults{.restart_ms = 2000, .lost_echo = true, .search_loss_percent = 10}));
}

}  // namespace
}  // namespace fernwick::sim
