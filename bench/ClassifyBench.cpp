// ClassifyDatagram on one datagram of each kind a tick meets most. A valid
// record costs about one Crc16 over 302 bytes (BM_Crc16/302, the reference).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/Classify.h"
#include "support/RecordBuilders.h"

namespace fernwick {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ValidAnswer() {
    const DeviceRecord record = test::DeviceAnswer();
    return {record.bytes().begin(), record.bytes().end()};
}

// Flipping all eight bits of the last byte makes it certain to differ, while the length and every
// other byte stay those of the valid answer.
Bytes BadChecksum() {
    Bytes bytes = ValidAnswer();
    bytes.back() ^= 0xFF;
    return bytes;
}

// The zero fill ends the 19 characters of the description, which are copied without a terminator.
Bytes Announcement() {
    Bytes bytes(ANNOUNCEMENT_SIZE, 0);
    const std::string_view description = "Fernwick 100 legacy";
    std::copy(description.begin(), description.end(), bytes.begin() + ann::description.offset);
    return bytes;
}

// The kind is checked once before the timing, so that a datagram taking another path reports an
// error and no figure.
void BM_Classify(benchmark::State& state, const Bytes& datagram, DatagramKind expected) {
    if (ClassifyDatagram(datagram) != expected) {
        state.SkipWithError("classified as another kind");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(datagram.data());
        benchmark::DoNotOptimize(ClassifyDatagram(datagram));
    }
}

// The macro puts the arguments inside the function it registers, so each datagram is built before
// the timed loop starts.
BENCHMARK_CAPTURE(BM_Classify, valid_answer, ValidAnswer(), DG_SEARCH_ANSWER);
BENCHMARK_CAPTURE(BM_Classify, bad_checksum, BadChecksum(), DG_IGNORED);
BENCHMARK_CAPTURE(BM_Classify, announcement, Announcement(), DG_LEGACY_ANNOUNCEMENT);

}  // namespace
}  // namespace fernwick
