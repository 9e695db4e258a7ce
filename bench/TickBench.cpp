// One Locator::OnTimer after a search that listed 50 devices, with a full
// transcript: the tick that reads a duplicate answer (look-up of its MAC, no
// change), the tick that reads a new device's answer (one block more, one
// entry more), the tick that reads as many new answers as a tick may, and,
// as the reference, a tick with nothing pending.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "locator/Locator.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWindow.h"
#include "support/ScriptedEndpoint.h"

namespace fernwick {
namespace {

constexpr int LISTED = 50;

MacAddress Mac(int index) {
    return {0x00,
            0x1A,
            0x2B,
            0x00,
            static_cast<std::uint8_t>(index >> 8),
            static_cast<std::uint8_t>(index)};
}

DeviceRecord Answer(int index) {
    DeviceRecord record = test::DeviceAnswer(OP_SEARCH, Mac(index));
    record.set_location("Building 4, hall " + std::to_string(index));
    StampChecksum(record);
    return record;
}

// An engine whose search has listed LISTED devices, each written into the
// transcript. The search has completed (50 ticks read 50 answers), so the
// measured tick does no countdown step, which costs nothing worth measuring.
struct ListedDevices {
    ListedDevices() : locator(window, socket, [](std::chrono::milliseconds) {}) {
        locator.OnSearch();
        for (int i = 0; i < LISTED; ++i) {
            socket.QueueBytes(Answer(i).bytes(), "10.77.1." + std::to_string(i + 1));
            locator.OnTimer();
        }
    }

    bool Ready() const {
        return static_cast<int>(locator.Devices().size()) == LISTED && !locator.Running();
    }

    test::RecordingWindow window;
    test::ScriptedEndpoint socket;
    Locator locator;
};

// Times OnTimer alone: `prepare` queues the datagram, rebuilds what it must,
// and gives the engine to tick.
template <typename Prepare>
void TimeTicks(benchmark::State& state, Prepare prepare) {
    for (auto _ : state) {
        Locator& locator = prepare();
        const auto start = std::chrono::steady_clock::now();
        locator.OnTimer();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

void BM_TickNothingPending(benchmark::State& state) {
    ListedDevices engine;
    TimeTicks(state, [&]() -> Locator& {
        engine.window.progress.clear();
        return engine.locator;
    });
}

void BM_TickDuplicateAnswer(benchmark::State& state) {
    ListedDevices engine;
    const DeviceRecord duplicate = Answer(LISTED / 2);
    TimeTicks(state, [&]() -> Locator& {
        engine.window.progress.clear();
        engine.socket.QueueBytes(duplicate.bytes(), "10.77.1.200");
        return engine.locator;
    });
    if (!engine.Ready()) {
        state.SkipWithError("the duplicate changed the list");
    }
}

void BM_TickNewAnswer(benchmark::State& state) {
    const DeviceRecord fresh = Answer(LISTED);
    std::unique_ptr<ListedDevices> engine;
    TimeTicks(state, [&]() -> Locator& {
        // Every new answer grows the list: start each tick from 50 again.
        engine = std::make_unique<ListedDevices>();
        engine->socket.QueueBytes(fresh.bytes(), "10.77.1.200");
        return engine->locator;
    });
    if (engine->locator.Devices().size() != LISTED + 1) {
        state.SkipWithError("the new answer was not listed");
    }
}

// A tick that takes as many new devices' answers as a tick reads at most:
// what a flood of valid records or a segment answering all at once costs.
void BM_TickFullOfNewAnswers(benchmark::State& state) {
    std::unique_ptr<ListedDevices> engine;
    TimeTicks(state, [&]() -> Locator& {
        engine = std::make_unique<ListedDevices>();
        for (int i = 0; i < Locator::MAX_READS_PER_TICK; ++i) {
            engine->socket.QueueBytes(Answer(LISTED + i).bytes(), "10.77.1.200");
        }
        return engine->locator;
    });
    if (engine->locator.Devices().size() != LISTED + Locator::MAX_READS_PER_TICK) {
        state.SkipWithError("not every answer was listed");
    }
}

BENCHMARK(BM_TickNothingPending)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickDuplicateAnswer)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Each rebuild runs a whole search, so the iterations are fixed.
BENCHMARK(BM_TickNewAnswer)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFullOfNewAnswers)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fernwick
