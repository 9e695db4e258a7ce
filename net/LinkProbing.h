#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/AddressProber.h"

// The decisions of a probe, apart from the system calls that make it: where
// each address lies, which may be asked of their link, and what the answers
// mean. Each platform's prober puts its system behind ProbedLink.
namespace fernwick {

// How long the link is given to answer a batch on Linux (Windows' SendARP
// waits as long as the system's own resolution does). A host on the segment
// answers ARP within milliseconds, one on Wi-Fi in power save within a few
// hundred; a second covers both with room to send a lost request again, and
// keeps the wait before anything is sent short. (RFC 5227's one to two
// seconds between three probes are for a host about to take an address
// itself, which must not miss a sleeping holder.)
inline constexpr std::chrono::milliseconds ANSWER_WAIT{1000};

// Where an address lies, as this PC's routing and interfaces see it.
struct AddressPlace {
    enum class Kind {
        OwnAddress,  // an address of this PC
        OnLink,      // reached directly on the link of an interface
        OffLink,     // behind a gateway, or no route at all
        NotUnicast,  // a broadcast or multicast address
        Unknown,     // the system could not say
    };
    Kind kind = Kind::Unknown;
    int interfaceIndex = 0;                  // OwnAddress, OnLink: the interface
    std::optional<MacAddress> interfaceMac;  // its Ethernet address, where it has one
    bool linkUp = false;                     // OnLink: up, with a carrier
    bool usesArp = false;                    // OnLink: resolves addresses by ARP
    std::string reason;                      // Unknown: why, in the system's words
};

// What the link is asked: who holds `address`, on the interface that reaches it.
struct LinkQuestion {
    std::uint32_t address = 0;
    int interfaceIndex = 0;
    MacAddress interfaceMac{};

    friend bool operator==(const LinkQuestion&, const LinkQuestion&) = default;
};

struct LinkAnswer {
    enum class Kind { Free, Held, Failed };
    Kind kind = Kind::Free;
    MacAddress holder{};  // Held
    std::string reason;   // Failed: why the question could not be asked
};

class ProbedLink {
  public:
    virtual ~ProbedLink() = default;
    virtual AddressPlace Place(std::uint32_t address) = 0;
    // Asks all the questions at once; fills one answer for each, in order,
    // and says by which means they were asked.
    virtual ProbeMeans Ask(std::span<const LinkQuestion> questions,
                           std::vector<LinkAnswer>& answers) = 0;
};

// Asks the link only of the addresses that lie on one that can be asked,
// all in one batch; says of every other address why it was not probed. This
// PC's own address is held by its interface.
ProbeBatch ProbeOverLink(std::span<const std::uint32_t> addresses, ProbedLink& link);

// How a platform asks its links all the questions of a batch at once: one
// answer for each, in order, and the means by which they were asked.
using AskLink = ProbeMeans (*)(std::span<const LinkQuestion> questions,
                               std::vector<LinkAnswer>& answers);

// A platform's prober: each batch places its addresses by a `Places` made
// for it, from the interfaces and routes as they are now, and asks by `ask`.
template <class Places, AskLink ask>
class PlatformProber final : public AddressProber {
  public:
    ProbeBatch Probe(std::span<const std::uint32_t> addresses) override {
        Link link;
        return ProbeOverLink(addresses, link);
    }

  private:
    class Link final : public ProbedLink {
      public:
        AddressPlace Place(std::uint32_t address) override { return m_places.Place(address); }
        ProbeMeans Ask(std::span<const LinkQuestion> questions,
                       std::vector<LinkAnswer>& answers) override {
            return ask(questions, answers);
        }

      private:
        Places m_places;
    };
};

}  // namespace fernwick
