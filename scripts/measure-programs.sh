#!/usr/bin/env bash
# Whole-program measurements of `fernwick` and `fernwick-locator`, each next to
# reference programs that do the least the same job needs (bench/programs),
# in the Release build of `cmake --preset release` (build/release, -O3 as
# shipped, no sanitizers), inside a private network namespace:
#
#   (a) start to search datagram on the wire: `fernwick search` against a C
#       program that sends one broadcast;
#   (b) the same for fernwick-locator (offscreen) against Qt dialogs that send
#       one datagram once they show: an empty QDialog, one with a captioned
#       push button (the least that shows a text, which needs the font
#       database), and the fair reference, with the kinds of controls the
#       locator shows (three buttons, a progress bar, a text edit holding
#       text), which then ticks and paints as the locator's search does;
#   (c) peak memory (max RSS) of each, from /usr/bin/time -v: the sender, the
#       two small dialogs and `fernwick search` to their end, the fair
#       reference and fernwick-locator both through the same seconds (the
#       locator's first search);
#   (d) CPU time and wake-ups of the idle window: ten seconds after its first
#       search has completed, from /proc, and the system calls over ten more
#       seconds, from strace.
#
# The programs take turns round by round (the order turning each round), so
# that a change in the machine's load moves them alike, and each ratio is
# taken within a round: its minimum, median and maximum over the rounds.
#
#   scripts/measure-programs.sh          31 rounds of (a, b) after a warm-up round, 5 of (c)
#   RUNS=101 MEMORY_RUNS=9 scripts/measure-programs.sh
#
# "On the wire" is the moment the datagram reaches a socket bound to port
# 9999 in the namespace (bench/programs/FirstDatagram.cpp); the clock starts
# just before the program is spawned. Needs root for the namespace, and the
# packages time and strace. Not run in CI: the figures depend on the machine.
# The summary also goes to build/release/measure-programs.txt.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  for tool in /usr/bin/time strace; do
    command -v "$tool" >/dev/null ||
      { echo "measure-programs: needs $tool (Debian packages time and strace)" >&2; exit 1; }
  done
  cd "$(dirname "$0")/.."
  cmake --preset release -DFERNWICK_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build build/release -j "$(nproc)" --target fernwick fernwick-devsim fernwick-locator \
    fernwick-minimal-sender fernwick-minimal-dialog fernwick-first-datagram
  build=$PWD/build/release
  exec tests/support/netns-sandbox.sh -- bash "$0" --inside "$build"
fi

build=$2
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build/cli/fernwick" "$build/sim/fernwick-devsim"
require_sandbox routed

RUNS=${RUNS:-31}
MEMORY_RUNS=${MEMORY_RUNS:-5}
IDLE_SECONDS=10
FIRST_SEARCH_SECONDS=7  # opening and the 5 s search, with room to spare
export QT_QPA_PLATFORM=offscreen

SENDER=$build/bench/programs/fernwick-minimal-sender
DIALOG=$build/bench/programs/fernwick-minimal-dialog
LOCATOR=$build/desktop/fernwick-locator
SUMMARY=$build/measure-programs.txt

say() { echo "$*" | tee -a "$SUMMARY"; }

# The programs measured, by name.
NAMES=(sender cli dialog button fair locator)
command_of() {
  case $1 in
    sender) echo "$SENDER" ;;
    cli) echo "$FERNWICK search" ;;
    dialog) echo "$DIALOG" ;;
    button) echo "$DIALOG --button" ;;
    fair) echo "$DIALOG --controls" ;;
    locator) echo "$LOCATOR" ;;
  esac
}

# first_datagram NAME: one run's milliseconds from start to datagram.
first_datagram() {
  local ms
  # shellcheck disable=SC2046 # the command's words
  ms=$("$build/bench/programs/fernwick-first-datagram" 1 $(command_of "$1"))
  [ "$ms" != timeout ] || fail "$1: no datagram within 10 s"
  echo "$ms"
}

# peak_kb NAME: the max RSS of one run; the fair reference and the locator
# are ended after the same seconds, the others run to their end.
peak_kb() {
  local bound=()
  case $1 in fair | locator) bound=(timeout -s TERM "$FIRST_SEARCH_SECONDS") ;; esac
  # shellcheck disable=SC2046 # the command's words
  /usr/bin/time -v -o "$WORK/time-v" "${bound[@]}" $(command_of "$1") >/dev/null 2>&1 || true
  sed -n 's/^\tMaximum resident set size (kbytes): //p' "$WORK/time-v"
}

# rotated I: the names, starting at the I-th (mod their number).
rotated() {
  local i n=${#NAMES[@]}
  for ((i = 0; i < n; i++)); do echo "${NAMES[(($1 + i) % n)]}"; done
}

source "$(dirname "$0")/figures.sh"

ratios() {  # FILE: the per-round ratios
  printf 'median %.2fx (min %.2fx, max %.2fx; %d rounds)' "$(quantile "$1" 0.5)" \
    "$(quantile "$1" 0)" "$(quantile "$1" 1)" "$(wc -l <"$1")"
}

# per_round A B KIND: the ratio A / B of each round into KIND.A-B.ratio
per_round() {
  paste "$WORK/$1.$3" "$WORK/$2.$3" | awk '{ printf "%.4f\n", $1 / $2 }' >"$WORK/$3.$1-$2.ratio"
}

# Clock ticks of CPU time (user and system, all threads) of process PID.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# Context switches of all threads of PID: each wake-up of a thread is one.
switches() {
  cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}

: >"$SUMMARY"
say "Whole-program measurements, $(date -u +%Y-%m-%dT%H:%MZ), $(uname -r), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
say "Build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt"), $(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:STRING=//p' "$build/CMakeCache.txt"), sanitizers $(sed -n 's/^FERNWICK_SANITIZE:BOOL=//p' "$build/CMakeCache.txt"))"

for name in "${NAMES[@]}"; do
  first_datagram "$name" >/dev/null  # warm-up
  : >"$WORK/$name.ms"
  : >"$WORK/$name.kb"
done
for round in $(seq "$RUNS"); do
  for name in $(rotated "$round"); do
    # Each round's figures stay in the order of the names, for the ratios.
    echo "$name $(first_datagram "$name")" >>"$WORK/round.$round"
  done
  for name in "${NAMES[@]}"; do
    awk -v n="$name" '$1 == n { print $2 }' "$WORK/round.$round" >>"$WORK/$name.ms"
  done
done
for round in $(seq "$MEMORY_RUNS"); do
  for name in $(rotated "$round"); do
    echo "$name $(peak_kb "$name")" >>"$WORK/memory.$round"
  done
  for name in "${NAMES[@]}"; do
    awk -v n="$name" '$1 == n { print $2 }' "$WORK/memory.$round" >>"$WORK/$name.kb"
  done
done
for kind in ms kb; do
  per_round cli sender "$kind"
  per_round locator dialog "$kind"
  per_round locator button "$kind"
  per_round locator fair "$kind"
done

say ""
say "Start to datagram on the wire, $RUNS rounds:"
say "  minimal C sender:       $(distribution "$WORK/sender.ms" ms)"
say "  fernwick search:        $(distribution "$WORK/cli.ms" ms)"
say "  minimal Qt dialog:      $(distribution "$WORK/dialog.ms" ms)"
say "  ... with a button:      $(distribution "$WORK/button.ms" ms)"
say "  fair reference:         $(distribution "$WORK/fair.ms" ms)"
say "  fernwick-locator:       $(distribution "$WORK/locator.ms" ms)"
say "  per-round ratios:"
say "    fernwick search / C sender:          $(ratios "$WORK/ms.cli-sender.ratio")"
say "    fernwick-locator / empty dialog:     $(ratios "$WORK/ms.locator-dialog.ratio")"
say "    fernwick-locator / with a button:    $(ratios "$WORK/ms.locator-button.ratio")"
say "    fernwick-locator / fair reference:   $(ratios "$WORK/ms.locator-fair.ratio") (goal 1.10x)"

say ""
say "Peak memory (/usr/bin/time -v, max RSS), $MEMORY_RUNS rounds:"
say "  minimal C sender:                  $(distribution "$WORK/sender.kb" KB)"
say "  fernwick search (its 5 s search):  $(distribution "$WORK/cli.kb" KB)"
say "  minimal Qt dialog:                 $(distribution "$WORK/dialog.kb" KB)"
say "  ... with a button:                 $(distribution "$WORK/button.kb" KB)"
say "  fair reference (${FIRST_SEARCH_SECONDS} s):            $(distribution "$WORK/fair.kb" KB)"
say "  fernwick-locator (${FIRST_SEARCH_SECONDS} s):          $(distribution "$WORK/locator.kb" KB)"
say "  per-round ratios:"
say "    fernwick search / C sender:          $(ratios "$WORK/kb.cli-sender.ratio")"
say "    fernwick-locator / empty dialog:     $(ratios "$WORK/kb.locator-dialog.ratio")"
say "    fernwick-locator / with a button:    $(ratios "$WORK/kb.locator-button.ratio")"
say "    fernwick-locator / fair reference:   $(ratios "$WORK/kb.locator-fair.ratio") (goal 1.05x)"

say ""
say "The idle window, after its first search:"
setpriv --pdeathsig KILL -- "$LOCATOR" >/dev/null 2>&1 &
window=$!
# The same count while the first search runs shows what a ticking window costs.
sleep 1
searching_before=$(switches "$window")
sleep 3
searching=$(($(switches "$window") - searching_before))
sleep $((FIRST_SEARCH_SECONDS - 4))
ticks_before=$(cpu_ticks "$window")
switches_before=$(switches "$window")
sleep "$IDLE_SECONDS"
ticks=$(($(cpu_ticks "$window") - ticks_before))
woken=$(($(switches "$window") - switches_before))
threads=$(ls "/proc/$window/task" | wc -l)
# strace -c writes nothing at all when it counted no call: its own report of
# the attachment tells that from a failure.
timeout -s INT "$IDLE_SECONDS" strace -f -c -o "$WORK/strace" -p "$window" 2>"$WORK/strace.err" || true
grep -q "Process $window attached" "$WORK/strace.err" || fail "strace could not attach: $(cat "$WORK/strace.err")"
calls=$(awk '$NF == "total" { print $4 }' "$WORK/strace")
kill "$window"
say "  (while its first search ran: $searching context switches in 3 s)"
say "  CPU time over ${IDLE_SECONDS} s: $((ticks * 1000 / $(getconf CLK_TCK))) ms ($ticks clock ticks)"
say "  context switches (wake-ups) over ${IDLE_SECONDS} s, all $threads threads: $woken"
say "  system calls over ${IDLE_SECONDS} further s (strace -f -c -p): ${calls:-0}"
sed -n '3,$p' "$WORK/strace" | tee -a "$SUMMARY"  # the calls, if any
