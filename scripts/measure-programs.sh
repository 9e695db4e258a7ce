#!/usr/bin/env bash
# Whole-program measurements of `fernwick` and `fernwick-locator`, each next to
# a reference program that does the least the same job needs (bench/programs),
# in the Release build of `cmake --preset release` (build/release, no
# sanitizers), inside a private network namespace:
#
#   (a) start to search datagram on the wire: `fernwick search` against a C
#       program that sends one broadcast;
#   (b) the same for fernwick-locator (offscreen) against a Qt program that
#       opens one QDialog and sends one datagram once it shows, and against
#       the same dialog with one captioned push button (the least that shows
#       a text, which needs the font database);
#   (c) peak memory (max RSS) of each, from /usr/bin/time -v: the references
#       and `fernwick search` to their end, fernwick-locator through its first
#       search;
#   (d) CPU time and wake-ups of the idle window: ten seconds after its first
#       search has completed, from /proc, and the system calls over ten more
#       seconds, from strace.
#
#   scripts/measure-programs.sh          31 runs each, the first one a warm-up
#   RUNS=101 scripts/measure-programs.sh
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
IDLE_SECONDS=10
FIRST_SEARCH_SECONDS=7  # opening and the 5 s search, with room to spare
export QT_QPA_PLATFORM=offscreen

SENDER=$build/bench/programs/fernwick-minimal-sender
DIALOG=$build/bench/programs/fernwick-minimal-dialog
LOCATOR=$build/desktop/fernwick-locator
SUMMARY=$build/measure-programs.txt

say() { echo "$*" | tee -a "$SUMMARY"; }

# first_datagram NAME PROGRAM...: RUNS runs, the warm-up dropped; NAME.ms
# holds the milliseconds, one a line, sorted.
first_datagram() {
  local name=$1
  shift
  "$build/bench/programs/fernwick-first-datagram" "$RUNS" "$@" >"$WORK/$name.runs"
  ! grep -q timeout "$WORK/$name.runs" || fail "$name: no datagram within 10 s"
  tail -n +2 "$WORK/$name.runs" | sort -g >"$WORK/$name.ms"
}

quantile() {  # FILE Q: of sorted figures, nearest rank
  awk -v q="$2" '{ v[NR] = $1 } END { i = int(q * NR + 0.999999); if (i < 1) i = 1; print v[i] }' "$1"
}

distribution() {  # NAME
  printf 'median %s ms (min %s, p10 %s, p90 %s, max %s; %d runs)' \
    "$(quantile "$WORK/$1.ms" 0.5)" "$(head -n 1 "$WORK/$1.ms")" "$(quantile "$WORK/$1.ms" 0.1)" \
    "$(quantile "$WORK/$1.ms" 0.9)" "$(tail -n 1 "$WORK/$1.ms")" "$(wc -l <"$WORK/$1.ms")"
}

ratio() {  # A B: A / B
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

peak_kb() {  # COMMAND...: the max RSS of a whole run
  /usr/bin/time -v -o "$WORK/time-v" "$@" >/dev/null 2>&1 || true
  sed -n 's/^\tMaximum resident set size (kbytes): //p' "$WORK/time-v"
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
say "Whole-program measurements, $(date -u +%Y-%m-%dT%H:%MZ), $(uname -r), $(nproc) CPUs"
say "Build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt"), sanitizers $(sed -n 's/^FERNWICK_SANITIZE:BOOL=//p' "$build/CMakeCache.txt"))"

first_datagram sender "$SENDER"
first_datagram cli "$FERNWICK" search
first_datagram dialog "$DIALOG"
first_datagram button "$DIALOG" --button
first_datagram locator "$LOCATOR"
say ""
say "Start to datagram on the wire:"
say "  minimal C sender:     $(distribution sender)"
say "  fernwick search:      $(distribution cli)"
say "  minimal Qt dialog:    $(distribution dialog)"
say "  ... with a button:    $(distribution button)"
say "  fernwick-locator:     $(distribution locator)"
median() { quantile "$WORK/$1.ms" 0.5; }
say "  fernwick search / C sender, medians:           $(ratio "$(median cli)" "$(median sender)")x"
say "  fernwick-locator / Qt dialog, medians:         $(ratio "$(median locator)" "$(median dialog)")x (goal 1.25x)"
say "  fernwick-locator / dialog with button, medians: $(ratio "$(median locator)" "$(median button)")x"

say ""
say "Peak memory (/usr/bin/time -v, max RSS):"
sender_kb=$(peak_kb "$SENDER")
cli_kb=$(peak_kb "$FERNWICK" search)
dialog_kb=$(peak_kb "$DIALOG")
button_kb=$(peak_kb "$DIALOG" --button)
locator_kb=$(peak_kb timeout -s TERM "$FIRST_SEARCH_SECONDS" "$LOCATOR")
say "  minimal C sender:                   $sender_kb KB"
say "  fernwick search (its 5 s search):   $cli_kb KB"
say "  fernwick search / C sender:         $(ratio "$cli_kb" "$sender_kb")x"
say "  minimal Qt dialog:                  $dialog_kb KB"
say "  ... with a button:                  $button_kb KB"
say "  fernwick-locator (first search):    $locator_kb KB"
say "  fernwick-locator / Qt dialog:       $(ratio "$locator_kb" "$dialog_kb")x (goal 1.15x)"
say "  fernwick-locator / with a button:   $(ratio "$locator_kb" "$button_kb")x"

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
