// What `fernwick apply` computes for a plan of 250 devices of a /24, each
// changing its location and IP address, besides the exchanges: the plan read
// and checked, matched with the devices found, the segment checked, and, at
// the end, every device judged by what the check shows. The export that the
// plan is made from is measured too.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "commission/DeviceCsv.h"
#include "commission/Outcome.h"
#include "commission/ReadPlan.h"
#include "commission/SegmentChecks.h"
#include "protocol/MacText.h"
#include "support/RecordBuilders.h"

namespace fernwick {
namespace {

constexpr int DEVICES = 250;

MacAddress MacOf(int index) {
    return {0x00,
            0x1A,
            0x2B,
            0x00,
            static_cast<std::uint8_t>(index >> 8),
            static_cast<std::uint8_t>(index)};
}

// Fresh from the factory: every device at 192.168.1.100.
DeviceList Factory() {
    DeviceList devices;
    for (int i = 0; i < DEVICES; ++i) {
        DeviceRecord record = test::DeviceAnswer(OP_SEARCH, MacOf(i));
        record.set_ip_address(0xC0A80164);
        record.set_gateway(0xC0A80101);
        devices.push_back({"192.168.1.100", "", record});
    }
    return devices;
}

std::string PlanCsv() {
    std::string csv = "mac,location,ip_address\r\n";
    for (int i = 0; i < DEVICES; ++i) {
        csv += FormatMac(MacOf(i)) + ",Line 7 cabinet " + std::to_string(i) + ",192.168.1." +
               std::to_string(i + 2) + "\r\n";
    }
    return csv;
}

void BM_ExportDevices(benchmark::State& state) {
    const DeviceList found = Factory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeviceCsv(found));
    }
}
BENCHMARK(BM_ExportDevices);

void BM_CheckPlanOnSegment(benchmark::State& state) {
    const DeviceList found = Factory();
    const std::string csv = PlanCsv();
    for (auto _ : state) {
        const PlanCheck check = CheckPlan(ReadPlan(csv));
        const PlanOnSegment plan = MatchPlan(check.devices, found, {}, "admin");
        std::vector<AddressProbe> probes;
        for (const std::uint32_t address : AddressesToProbe(plan.devices)) {
            probes.push_back({address, AddressProbe::Answer::Free, {}, ""});
        }
        benchmark::DoNotOptimize(CheckSegment(plan.devices, found, probes));
        if (!check.problems.empty() || plan.devices.size() != DEVICES) {
            state.SkipWithError("the plan did not pass");
        }
    }
}
BENCHMARK(BM_CheckPlanOnSegment)->Unit(benchmark::kMillisecond);

void BM_JudgeDevices(benchmark::State& state) {
    const DeviceList found = Factory();
    const PlanOnSegment plan = MatchPlan(CheckPlan(ReadPlan(PlanCsv())).devices, found, {}, "");
    for (auto _ : state) {
        std::vector<DeviceOutcome> outcomes;
        for (const DevicePlan& device : plan.devices) {
            outcomes.push_back(
                Judge(device, ConfigurationAnswer::Accepted, device.configured.m_record));
        }
        benchmark::DoNotOptimize(ApplyExitStatus(outcomes));
    }
}
BENCHMARK(BM_JudgeDevices)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fernwick
