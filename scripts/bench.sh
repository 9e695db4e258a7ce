#!/usr/bin/env bash
# Builds the benchmarks with the release preset's flags (build/release, -O3
# as shipped), runs each five times and prints the medians, the ratios to
# their references and the goals. The real window's own figures come from
# scripts/measure-window.sh.
#
#   scripts/bench.sh                       all benchmarks
#   scripts/bench.sh --benchmark_filter=Md5  any Google Benchmark option
#   BENCH_CPU=3 scripts/bench.sh           pinned to CPU 3 (default 2), if taskset and that CPU exist
#
# Needs libbenchmark-dev and libssl-dev (OpenSSL is the MD5 reference) and
# python3 for the summary. Results: build/release/bench-results.json.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
cmake --preset release -DFERNWICK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target fernwick_bench

pin=()
cpu="${BENCH_CPU:-2}"
if command -v taskset >/dev/null && [ "$cpu" -lt "$(nproc)" ]; then
    pin=(taskset -c "$cpu")
fi
"${pin[@]}" "$build/bench/fernwick_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/bench-results.json" --benchmark_out_format=json "$@"

python3 - "$build/bench-results.json" <<'PY'
import json, sys

scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
median = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        median[b["run_name"]] = b["real_time"] * scale[b["time_unit"]]

def ratio(name, reference):
    if name in median and reference in median:
        return median[reference] / median[name]
    return None

def line(text, value, goal=None, higher=True):
    if value is None:
        return
    verdict = ""
    if goal is not None:
        met = value >= goal if higher else value <= goal
        verdict = "  goal %s: %s" % (("%g" % goal), "met" if met else "MISSED")
    print("%-52s %10.3f%s" % (text, value, verdict))

print("\nSummary (medians of 5 runs)")
line("Crc16 speed-up over bitwise, 302 bytes (x)", ratio("BM_Crc16/302", "BM_Crc16Bitwise/302"), 5)
line("Crc16 speed-up over bitwise, 64 KiB (x)", ratio("BM_Crc16/65536", "BM_Crc16Bitwise/65536"), 5)
line("MD5 throughput / OpenSSL's, 64 KiB (x)", ratio("BM_Md5With<Md5>", "BM_Md5With<OpenSslMd5>"), 0.9)
for kind in ("valid_answer", "bad_checksum", "announcement"):
    name = "BM_Classify/" + kind
    if name in median and "BM_Crc16/302" in median:
        line("ClassifyDatagram %s / Crc16 of 302 bytes (x)" % kind,
             median[name] / median["BM_Crc16/302"])
for case in ("NothingPending", "DuplicateAnswer", "NewAnswer"):
    for name, seconds in median.items():
        if name.startswith("BM_Tick" + case):
            line("tick with 50 listed, %s (us)" % case, seconds * 1e6,
                 None if case == "NothingPending" else 1000, higher=False)
for name, seconds in median.items():
    if name.startswith("BM_TickFullOfNewAnswers"):
        line("tick reading its most new answers, 50 listed (us)", seconds * 1e6)
for name, text in (("BM_ExportDevices", "CSV export of 250 devices (ms)"),
                   ("BM_CheckPlanOnSegment", "plan of 250 read, checked, matched, segment (ms)"),
                   ("BM_JudgeDevices", "verdicts on 250 devices (ms)")):
    if name in median:
        line(text, median[name] * 1e3)
PY
