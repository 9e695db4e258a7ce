#!/usr/bin/env bash
# The real main window of fernwick-locator, offscreen, in the Release build of
# `cmake --preset release` (build/release, -O3 as shipped), inside a private
# network namespace (bench/window/WindowBench.cpp):
#
#   (a) OnTimer with a new device's answer pending, with 0, 50 and 300
#       devices listed: the wall time of OnTimer, and the CPU time of the
#       tick with its paint (a scripted endpoint; no socket);
#   (b) whole searches of the window on its own socket against
#       fernwick-devsim with 0, 50 and 300 devices, interleaved round by
#       round: the CPU time of each (all threads, from opening to the 50th
#       tick), the CPU time per datagram read, against the search of the same
#       round that found nothing, and the time of the 50 ticks.
#
#   scripts/measure-window.sh              15 rounds
#   ROUNDS=31 scripts/measure-window.sh
#
# Needs root for the namespace. Not run in CI: the figures depend on the
# machine. The summary also goes to build/release/measure-window.txt.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  cd "$(dirname "$0")/.."
  cmake --preset release -DFERNWICK_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build build/release -j "$(nproc)" --target fernwick-devsim fernwick-window-bench
  build=$PWD/build/release
  exec tests/support/netns-sandbox.sh --devices 300 -- bash "$0" --inside "$build"
fi

build=$2
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build/cli/fernwick" "$build/sim/fernwick-devsim"
require_sandbox routed

ROUNDS=${ROUNDS:-15}
BENCH=$build/bench/window/fernwick-window-bench
SUMMARY=$build/measure-window.txt
export QT_QPA_PLATFORM=offscreen
# The simulator's replies 1 ms apart: the tool's receive queue holds only
# about 166 records, and a search of 300 devices must lose none of them.
PACE_US=1000

say() { echo "$*" | tee -a "$SUMMARY"; }

# stats FILE: min, median and max of the figures in FILE, one a line.
stats() {
  sort -g "$1" | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.3f (min %.3f, max %.3f; %d)", m, v[1], v[NR], NR }'
}

# search N: one whole search against N simulated devices; prints "LISTED CPU_MS TICKS_S".
search() {
  local n=$1 sim= line
  if [ "$n" -gt 0 ]; then
    rm -f "$WORK/ready"
    "$DEVSIM" --devices "$n" --pace-us "$PACE_US" --ready-file "$WORK/ready" >/dev/null 2>"$WORK/devsim.log" &
    sim=$!
    for _ in $(seq 200); do [ -s "$WORK/ready" ] && break; sleep 0.05; done
    [ -s "$WORK/ready" ] || fail "fernwick-devsim did not start: $(cat "$WORK/devsim.log")"
  fi
  line=$("$BENCH" search 2>/dev/null)
  if [ -n "$sim" ]; then
    kill "$sim"
    wait "$sim" || true
  fi
  awk '{ print $3, $5, $7 }' <<<"$line"
}

: >"$SUMMARY"
say "The real window, $(date -u +%Y-%m-%dT%H:%MZ), $(uname -r), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
say "Build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt"), $(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:STRING=//p' "$build/CMakeCache.txt"))"
say ""
say "OnTimer with a new device's answer pending (microseconds):"
"$BENCH" ticks 300 2>/dev/null | tee -a "$SUMMARY"

: >"$WORK/ticks"
for n in 0 50 300; do : >"$WORK/cpu.$n"; : >"$WORK/per.$n"; done
for round in $(seq "$ROUNDS"); do
  read -r listed0 cpu0 ticks0 <<<"$(search 0)"
  echo "$cpu0" >>"$WORK/cpu.0"
  echo "$ticks0" >>"$WORK/ticks"
  for n in 50 300; do
    read -r listed cpu ticks <<<"$(search "$n")"
    echo "$cpu" >>"$WORK/cpu.$n"
    echo "$ticks" >>"$WORK/ticks"
    awk -v a="$cpu" -v b="$cpu0" -v l="$listed" 'BEGIN { printf "%.4f\n", (a - b) / l }' >>"$WORK/per.$n"
    echo "$listed" >"$WORK/listed.$n"
  done
  echo "round $round: 0 devices $cpu0 ms, 50 devices $(tail -n 1 "$WORK/cpu.50") ms, 300 devices $(tail -n 1 "$WORK/cpu.300") ms" >&2
done

say ""
say "Whole searches, $ROUNDS rounds of 0, 50 and 300 devices (CPU time of all threads, ms):"
say "  0 devices:                      $(stats "$WORK/cpu.0")"
say "  50 devices ($(cat "$WORK/listed.50") listed):           $(stats "$WORK/cpu.50")"
say "  300 devices ($(cat "$WORK/listed.300") listed):          $(stats "$WORK/cpu.300")"
say "  per datagram, 50 devices:       $(stats "$WORK/per.50") (goal 0.6)"
say "  per datagram, 300 devices:      $(stats "$WORK/per.300") (goal 0.6)"
say "  50 ticks, opening to completion (s): $(stats "$WORK/ticks") (goal 5.000 +- 0.025)"
