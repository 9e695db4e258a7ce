// The decisions of a probe over a scripted link: what is asked of it, and
// what every place and answer come to.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "net/LinkProbing.h"

namespace fernwick {
namespace {

constexpr MacAddress OWN_MAC = {0x02, 0x00, 0x00, 0x00, 0x0A, 0x00};
// Differs from OWN_MAC, so an expected holder shows whether it came from the link's answer or from
// the interface itself.
constexpr MacAddress HOLDER = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
constexpr int INTERFACE = 7;

// Plays the link for ProbeOverLink: the maps script where each address lies and what the link says
// of it, and the recorded question lists let a test check what was asked as well as what came
// back.
class ScriptedLink final : public ProbedLink {
  public:
    std::map<std::uint32_t, AddressPlace> places;
    std::map<std::uint32_t, LinkAnswer> answers;  // missing: free
    ProbeMeans means = ProbeMeans::ArpProbe;
    std::vector<std::vector<LinkQuestion>> asked;  // each call's questions

    // at() throws for an address the test gave no place, so an unplanned lookup fails the test
    // instead of passing with a default place.
    AddressPlace Place(std::uint32_t address) override { return places.at(address); }

    // The caller sizes the answers to the questions beforehand, one slot each in the same order.
    // Only scripted addresses overwrite their slot; the others keep what the caller put there,
    // which has to mean free.
    ProbeMeans Ask(std::span<const LinkQuestion> questions,
                   std::vector<LinkAnswer>& given) override {
        // The span only views the caller's questions, so they are copied to be compared after the
        // probe has returned.
        asked.emplace_back(questions.begin(), questions.end());
        EXPECT_EQ(given.size(), questions.size());
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const auto scripted = answers.find(questions[i].address);
            if (scripted != answers.end()) {
                given[i] = scripted->second;
            }
        }
        return means;
    }
};

// The defaults describe a link that can be asked: up, using ARP and with a hardware address. A
// case then spoils just the property it is about.
AddressPlace Place(AddressPlace::Kind kind, bool up = true, bool arp = true,
                   std::optional<MacAddress> mac = OWN_MAC) {
    AddressPlace place;
    place.kind = kind;
    place.interfaceIndex = INTERFACE;
    place.interfaceMac = mac;
    place.linkUp = up;
    place.usesArp = arp;
    return place;
}

AddressProbe NotProbed(std::uint32_t address, std::string reason) {
    return {address, AddressProbe::Answer::NotProbed, {}, std::move(reason)};
}

struct Case {
    const char* name;
    AddressPlace place;
    std::optional<LinkAnswer> answer;  // when asked; nothing: free
    // Kept apart from the answer because an empty answer is ambiguous: the link was asked and
    // nobody replied, or it was never asked.
    bool asked;
    AddressProbe expected;  // of address 1
};

// gtest names each case by its text alone.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

using Kind = AddressPlace::Kind;
using Answer = AddressProbe::Answer;

// Leaves the kind at its default and sets only the reason, which the probe is expected to carry on
// behind its own words about the routing.
AddressPlace Unknown(std::string reason) {
    AddressPlace place;
    place.reason = std::move(reason);
    return place;
}

// Only an on-link place that is up, uses ARP and has a hardware address leads to a question. An
// own address is settled without one: held by the interface's hardware address, or not probed
// where there is none to name, as on loopback.
const Case CASES[] = {
    {"held on its link",
     Place(Kind::OnLink),
     LinkAnswer{LinkAnswer::Kind::Held, HOLDER, ""},
     true,
     {1, Answer::Held, HOLDER, ""}},
    {"unanswered on its link", Place(Kind::OnLink), std::nullopt, true, {1, Answer::Free, {}, ""}},
    {"a question that could not be asked", Place(Kind::OnLink),
     LinkAnswer{LinkAnswer::Kind::Failed, {}, "the ARP probe could not be sent: No buffer space"},
     true, NotProbed(1, "the ARP probe could not be sent: No buffer space")},
    {"its link down", Place(Kind::OnLink, false), std::nullopt, false,
     NotProbed(1, "the link to it is down")},
    {"a link without ARP", Place(Kind::OnLink, true, false), std::nullopt, false,
     NotProbed(1, "the link to it does not use ARP")},
    {"a link without a hardware address", Place(Kind::OnLink, true, true, std::nullopt),
     std::nullopt, false, NotProbed(1, "the link to it does not use ARP")},
    {"this PC's own", Place(Kind::OwnAddress), std::nullopt, false, {1, Answer::Held, OWN_MAC, ""}},
    {"this PC's own on loopback", Place(Kind::OwnAddress, true, false, std::nullopt), std::nullopt,
     false, NotProbed(1, "it is an address of this PC")},
    {"behind a gateway or unroutable", Place(Kind::OffLink), std::nullopt, false,
     NotProbed(1, "not on a link of this PC")},
    {"broadcast or multicast", Place(Kind::NotUnicast), std::nullopt, false,
     NotProbed(1, "it is a broadcast or multicast address")},
    {"the routing refused the question", Unknown("Permission denied"), std::nullopt, false,
     NotProbed(1, "the routing could not be asked: Permission denied")},
};

class EachPlace : public testing::TestWithParam<Case> {};

TEST_P(EachPlace, ComesToItsProbe) {
    const Case& c = GetParam();
    ScriptedLink link;
    link.places[1] = c.place;
    // Without a scripted answer the address stays out of the map, so Ask leaves its slot alone and
    // the probe must come out free.
    if (c.answer) {
        link.answers[1] = *c.answer;
    }
    const std::uint32_t addresses[] = {1};
    const ProbeBatch batch = ProbeOverLink(addresses, link);
    ASSERT_EQ(batch.probes.size(), 1U);
    EXPECT_EQ(batch.probes[0], c.expected);
    // Counts calls, not questions: with nothing to ask, Ask must not be called even with an empty
    // list.
    EXPECT_EQ(link.asked.size(), c.asked ? 1U : 0U);
    // The scripted link would report ArpProbe if called, so None can only come from ProbeOverLink
    // itself.
    EXPECT_EQ(batch.means, c.asked ? ProbeMeans::ArpProbe : ProbeMeans::None);
}

INSTANTIATE_TEST_SUITE_P(Probing, EachPlace, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& made) {
                             std::string name = made.param.name;
                             for (char& ch : name) {
                                 // gtest accepts only letters, digits and underscores here, so
                                 // "this PC's own" becomes "this_PC_s_own"; two names must not
                                 // become equal this way. The cast matters because isalnum is
                                 // undefined for negative char values.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// A plan of 250 addresses is one wait, not 250: every address the link can
// be asked of goes in one question list, in the batch's order, each with the
// interface that reaches it.
TEST(Probing, TheLinkIsAskedOfTheWholeBatchAtOnce) {
    ScriptedLink link;
    // Not the scripted default, so the batch must pass on what Ask returned.
    link.means = ProbeMeans::NeighbourTable;
    AddressPlace other = Place(Kind::OnLink);
    other.interfaceIndex = 9;
    other.interfaceMac = MacAddress{0x02, 0, 0, 0, 0x0A, 0x09};
    link.places = {{1, Place(Kind::OnLink)}, {2, Place(Kind::OffLink)}, {3, other}};
    link.answers[3] = {LinkAnswer::Kind::Held, HOLDER, ""};
    // Descending, so a result sorted by address would fail. Address 2 is not asked about, which
    // shifts the positions: address 1 is third in the batch but second among the questions, and
    // its answer must still reach the third probe.
    const std::uint32_t addresses[] = {3, 2, 1};
    const ProbeBatch batch = ProbeOverLink(addresses, link);
    ASSERT_EQ(link.asked.size(), 1U);
    EXPECT_EQ(link.asked[0],
              (std::vector<LinkQuestion>{{3, 9, *other.interfaceMac}, {1, INTERFACE, OWN_MAC}}));
    EXPECT_EQ(batch.probes, (std::vector<AddressProbe>{{3, Answer::Held, HOLDER, ""},
                                                       NotProbed(2, "not on a link of this PC"),
                                                       {1, Answer::Free, {}, ""}}));
    EXPECT_EQ(batch.means, ProbeMeans::NeighbourTable);
}

}  // namespace
}  // namespace fernwick
