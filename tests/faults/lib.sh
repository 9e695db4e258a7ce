# Steps the fault scenarios add to those of the end-to-end scenarios
# (tests/e2e/lib.sh, sourced here with the same arguments), through which
# ctest runs every one inside a private network namespace of its own:
#
#   netns-sandbox.sh [--no-route | --devices N] -- bash SCENARIO.sh FERNWICK DEVSIM
#
# Sourced by each scenario, which then calls require_sandbox first.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

FAULTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# require_tool PROGRAM PACKAGE: a tool the scenario cannot do without. Missing,
# it fails the scenario rather than skip it, so that no check goes unseen.
require_tool() {
  command -v "$1" >/dev/null || fail "needs $1, from the Debian package $2 (scripts/install-deps.sh)"
}

# start_devsim_on FILE OPTION...: start_devsim on the devices of FILE in place
# of the end-to-end scenarios' own, which it finds as $E2E/devices.json.
start_devsim_on() {
  local file=$1
  shift
  mkdir -p "$WORK/devices"
  cp "$file" "$WORK/devices/devices.json"
  E2E=$WORK/devices start_devsim "$@"
}

# run_under NAME WRAPPER... -- ARGS...: run, with fernwick started by WRAPPER
# (a command that ends by executing the rest of its arguments).
run_under() {
  local name=$1 wrapper=() fernwick=$FERNWICK
  shift
  while [ "$1" != -- ]; do
    wrapper+=("$1")
    shift
  done
  shift
  FERNWICK=${wrapper[0]}
  run "$name" "${wrapper[@]:1}" "$fernwick" "$@"
  FERNWICK=$fernwick
}

# run_measured NAME ARGS...: run under /usr/bin/time; then ELAPSED_MS and
# MAX_RSS_KB hold fernwick's wall time and its peak resident memory.
run_measured() {
  local name=$1 seconds
  shift
  require_tool /usr/bin/time time
  run_under "$name" /usr/bin/time -f '%e %M' -o "$WORK/$name.time" -- "$@"
  # The last line: a failing command has a line of its own before it.
  read -r seconds MAX_RSS_KB < <(tail -n 1 "$WORK/$name.time")
  ELAPSED_MS=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000 }')
}

# The reply blocks of a transcript, listed search answers and announcements alike.
blocks_of() {  # NAME
  grep -c -- ' ---> ' "$WORK/$1.out" || true
}

# The number a search's completion text reports.
count_of() {  # NAME
  sed -n 's/^Search completed, \([0-9]*\) devices\{0,1\} found\.$/\1/p' "$WORK/$1.out"
}

# listed_once NAME MAC...: each MAC stands in exactly one block of the transcript.
listed_once() {
  local name=$1 mac times
  shift
  for mac in "$@"; do
    times=$(grep -c -- "^    MAC: $mac\$" "$WORK/$name.out" || true)
    [ "$times" = 1 ] || fail "$name: $mac listed $times times, expected once"
  done
}
