#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, and runs each for a bounded time,
# all at once, on a copy of its seed corpus (tests/fuzz/corpus/<target>) plus
# the regressions kept for it. The committed corpus never grows here.
#
#   scripts/fuzz.sh [target...]        default: every target
#   FUZZ_SECONDS=600 scripts/fuzz.sh   seconds per target, default 60
#
# Needs clang, clang++ and libclang-rt-14-dev (libFuzzer), and what the normal
# build needs. Exits 1 when a target found a crash, a leak, a timeout or
# memory exhaustion, naming the input that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
all_targets=(classify exchange config_rules)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=("${all_targets[@]}")
fi

# Longest input per target: datagrams are at most a few hundred bytes, an
# exchange script needs room for a search, a configuration and their replies.
declare -A max_len=([classify]=1024 [exchange]=4096 [config_rules]=1024)

# Every library is instrumented for coverage; only the targets link libFuzzer.
# Warnings stay warnings: the g++ build of CI is the one with -Werror.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DFERNWICK_FUZZ=ON -DFERNWICK_BUILD_QT=OFF -DFERNWICK_SANITIZE=OFF -DFERNWICK_WERROR=OFF \
    >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

run_target() {
    local target=$1 work=$build/fuzz-run/$1
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp tests/fuzz/corpus/"$target"/* "$work/corpus/"
    local extra=()
    if [ -d tests/fuzz/regressions/"$target" ]; then
        extra=(tests/fuzz/regressions/"$target")
    fi
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" "${extra[@]}" >"$work/log" 2>&1
}

declare -A pids
for target in "${targets[@]}"; do
    run_target "$target" &
    pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
    work=$build/fuzz-run/$target
    if wait "${pids[$target]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/log" | grep -o '[0-9]*$' || true)
        echo "fuzz_$target: no crash in ${seconds} s, ${runs:-?} runs ($work/log)"
        continue
    fi
    failed=1
    echo "fuzz_$target: FAILED, see $work/log" >&2
    for input in "$work"/artifacts/*; do
        [ -e "$input" ] || continue
        echo "  crashing input: $input" >&2
        echo "  add it to tests/fuzz/regressions/$target/ (mkdir -p it first), so that the" >&2
        echo "  fuzz_regressions_$target test keeps it fixed" >&2
    done
done
exit $failed
