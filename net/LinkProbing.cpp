/*
 * Turns a list of addresses into one probe result each, asking the link only where the answer is
 * not already settled. ProbeOverLink places each address, lets WithoutAsking decide what the place
 * alone can tell, and gathers the rest as questions for a single Ask. FromAnswer then fills the
 * entries reserved for them, so the results keep the order of the addresses given.
 */
#include "net/LinkProbing.h"

#include <utility>

namespace fernwick {
namespace {

AddressProbe NotProbed(std::uint32_t address, std::string reason) {
    return {address, AddressProbe::Answer::NotProbed, {}, std::move(reason)};
}

// What can be said without asking the link; nothing when it must be asked.
std::optional<AddressProbe> WithoutAsking(std::uint32_t address, const AddressPlace& place) {
    using Kind = AddressPlace::Kind;
    switch (place.kind) {
        case Kind::OwnAddress:
            // Without a hardware address there is no holder to name, so the result is NotProbed
            // and not Held.
            if (place.interfaceMac) {
                return AddressProbe{address, AddressProbe::Answer::Held, *place.interfaceMac, ""};
            }
            return NotProbed(address, "it is an address of this PC");
        case Kind::OffLink:
            return NotProbed(address, "not on a link of this PC");
        case Kind::NotUnicast:
            return NotProbed(address, "it is a broadcast or multicast address");
        case Kind::Unknown:
            return NotProbed(address, "the routing could not be asked: " + place.reason);
        case Kind::OnLink:
            // Only an address on a link goes on to the checks of that link below.
            break;
    }
    if (!place.linkUp) {
        return NotProbed(address, "the link to it is down");
    }
    // Requiring interfaceMac here is also what lets ProbeOverLink dereference it when it builds
    // the question.
    if (!place.usesArp || !place.interfaceMac) {
        return NotProbed(address, "the link to it does not use ARP");
    }
    return std::nullopt;
}

AddressProbe FromAnswer(std::uint32_t address, const LinkAnswer& answer) {
    switch (answer.kind) {
        case LinkAnswer::Kind::Held:
            return {address, AddressProbe::Answer::Held, answer.holder, ""};
        case LinkAnswer::Kind::Failed:
            return NotProbed(address, answer.reason);
        case LinkAnswer::Kind::Free:
            break;
    }
    return {address, AddressProbe::Answer::Free, {}, ""};
}

}  // namespace

ProbeBatch ProbeOverLink(std::span<const std::uint32_t> addresses, ProbedLink& link) {
    ProbeBatch batch;
    std::vector<LinkQuestion> questions;
    std::vector<std::size_t> asked;  // the probe each question answers
    for (const std::uint32_t address : addresses) {
        const AddressPlace place = link.Place(address);
        if (auto known = WithoutAsking(address, place)) {
            batch.probes.push_back(std::move(*known));
            continue;
        }
        // The index is taken before the placeholder is added, so it points at it. If the first of
        // three addresses is off the link and the others are asked, `asked` is {1, 2}, and
        // answers[0] belongs to probes[1].
        asked.push_back(batch.probes.size());
        batch.probes.push_back({address, AddressProbe::Answer::Free, {}, ""});
        questions.push_back({address, place.interfaceIndex, *place.interfaceMac});
    }
    // With nothing to ask, the link is left alone and batch.means keeps its initial value.
    if (questions.empty()) {
        return batch;
    }
    // The answers start as Free, so an entry that Ask does not fill in counts as a free address.
    std::vector<LinkAnswer> answers(questions.size());
    batch.means = link.Ask(questions, answers);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        AddressProbe& probe = batch.probes[asked[i]];
        probe = FromAnswer(probe.address, answers[i]);
    }
    return batch;
}

}  // namespace fernwick
