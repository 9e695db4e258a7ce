// How long the prober takes for a plan's batch of addresses:
//
//   fernwick-probe-batch ROUNDS
//
// Probes, ROUNDS times each, 250 addresses held on the segment (10.78.1.1 to
// 10.78.1.250), 250 free ones (10.78.2.1 to 10.78.2.250) and half of each,
// and prints the least, median and greatest milliseconds of each batch with
// the means used and how many came out held. Runs only inside
// netns-sandbox.sh with `netns-segment.sh --devices 250` beside it, where
// the probes reach no other network (scripts/measure-probes.sh).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "net/AddressProber.h"
#include "support/Sandbox.h"

namespace {

using fernwick::AddressProbe;

constexpr std::uint32_t HELD = 0x0A4E0100;  // 10.78.1.0
constexpr std::uint32_t FREE = 0x0A4E0200;  // 10.78.2.0

std::vector<std::uint32_t> Batch(int held, int free) {
    std::vector<std::uint32_t> addresses;
    for (int i = 1; i <= held; ++i) {
        addresses.push_back(HELD + static_cast<std::uint32_t>(i));
    }
    for (int i = 1; i <= free; ++i) {
        addresses.push_back(FREE + static_cast<std::uint32_t>(i));
    }
    return addresses;
}

const char* MeansName(fernwick::ProbeMeans means) {
    switch (means) {
        case fernwick::ProbeMeans::ArpProbe:
            return "ARP probes";
        case fernwick::ProbeMeans::NeighbourTable:
            return "neighbour table";
        case fernwick::ProbeMeans::SendArp:
            return "SendARP";
        case fernwick::ProbeMeans::None:
            break;
    }
    return "none";
}

void Measure(const char* name, const std::vector<std::uint32_t>& addresses, int rounds) {
    std::vector<double> milliseconds;
    fernwick::ProbeBatch last;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        last = fernwick::MakeAddressProber()->Probe(addresses);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto held = std::count_if(last.probes.begin(), last.probes.end(), [](const auto& p) {
        return p.answer == AddressProbe::Answer::Held;
    });
    std::printf("%-16s %-16s held %3ld of %3zu  ms min %7.1f  median %7.1f  max %7.1f\n", name,
                MeansName(last.means), static_cast<long>(held), addresses.size(),
                milliseconds.front(), milliseconds[milliseconds.size() / 2], milliseconds.back());
}

}  // namespace

int main(int argc, char** argv) {
    fernwick::test::RequireSandbox(fernwick::test::Sandbox::Segment);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Measure("250 held", Batch(250, 0), rounds);
    Measure("250 free", Batch(0, 250), rounds);
    Measure("125 held, 125 free", Batch(125, 125), rounds);
    return 0;
}
