// Crc16 against the bitwise form of CRC-16/MODBUS, over one record's checksum
// range and over 64 KiB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "protocol/Checksum.h"

namespace fernwick {
namespace {

// Eight shift-and-XOR rounds a byte: the definition the table is built from.
std::uint16_t BitwiseCrc16(std::span<const std::uint8_t> bytes) {
    unsigned crc = 0xFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? (crc >> 1) ^ 0xA001U : crc >> 1;
        }
    }
    return static_cast<std::uint16_t>(crc);
}

std::vector<std::uint8_t> Bytes(std::int64_t count) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    return bytes;
}

template <std::uint16_t (*Crc)(std::span<const std::uint8_t>)>
void BM_Crc(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Bytes(state.range(0));
    if (Crc(bytes) != BitwiseCrc16(bytes)) {
        state.SkipWithError("the two forms disagree");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(Crc(bytes));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Crc16(benchmark::State& state) {
    BM_Crc<Crc16>(state);
}
void BM_Crc16Bitwise(benchmark::State& state) {
    BM_Crc<BitwiseCrc16>(state);
}

// 302 bytes: what StampChecksum and VerifyChecksum cover.
BENCHMARK(BM_Crc16)->Arg(302)->Arg(64 * 1024);
BENCHMARK(BM_Crc16Bitwise)->Arg(302)->Arg(64 * 1024);

}  // namespace
}  // namespace fernwick
