# Shared steps of the end-to-end scenarios: the real `fernwick` against the
# real `fernwick-devsim`, both inside the private network namespace of
# tests/support/netns-sandbox.sh, through which ctest runs every scenario:
#
#   netns-sandbox.sh --devices 4 -- bash SCENARIO.sh FERNWICK DEVSIM
#
# Sourced by each scenario, which then calls require_sandbox first.
set -euo pipefail

FERNWICK=$1
DEVSIM=$2
# Only for fernwick.exe: the same under Wine with its output as Wine gives it,
# CR LF and all, the program's own streams being the scenario's.
FERNWICK_RAW=${3:-}
E2E=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d)
SIM_PID=

# A bound that only keeps a broken start from hanging; a healthy one takes far less.
START_BOUND_TICKS=200  # of 50 ms

cleanup() {
  if [ -n "$SIM_PID" ]; then
    kill "$SIM_PID" 2>/dev/null || true
    wait "$SIM_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$WORK/devsim.log" ]; then
    echo "--- fernwick-devsim's log (last lines):" >&2
    tail -n 20 "$WORK/devsim.log" >&2
  fi
  exit 1
}

# Nothing here may send a datagram outside the sandbox: with any interface in
# sight but lo and the sandbox's veth pair (10.77.0.1 on v0), stop; with
# "segment", also the links lan0 and lan1 of tests/support/netns-segment.sh,
# whose namespace holds nothing but their peers b0 and b1. A skip, or a failure
# when ctest meant the scenario to run inside (FERNWICK_EXPECT_SANDBOX).
require_sandbox() {  # routed | no-route | segment
  local want="lo v0 v1 " seen tool_address= segment_seen=
  [ "$1" = no-route ] && want="lo "
  [ "$1" = segment ] && want="lan0 lan1 lo v0 v1 "
  # From netlink, which answers for this namespace (/sys/class/net may not).
  seen=$(ip -br link show | awk '{ sub(/@.*/, "", $1); print $1 }' | sort | tr '\n' ' ')
  if [ "$1" != no-route ] && [ "$seen" = "$want" ]; then
    tool_address=$(ip -4 -o addr show dev v0)
  fi
  if [ "$1" = segment ] && [ -n "${FERNWICK_SEGMENT_NETNS:-}" ]; then
    segment_seen=$(nsenter --net="$FERNWICK_SEGMENT_NETNS" -- ip -br link show |
      awk '{ sub(/@.*/, "", $1); print $1 }' | sort | tr '\n' ' ')
  fi
  if [ "$seen" = "$want" ] && { [ "$1" = no-route ] || [[ $tool_address == *" 10.77.0.1/"* ]]; } &&
    { [ "$1" != segment ] || [ "$segment_seen" = "b0 b1 lo " ]; }; then
    return 0
  fi
  echo "not inside the private network namespace of netns-sandbox.sh ($1); interfaces here: $seen" >&2
  [ -n "${FERNWICK_EXPECT_SANDBOX:-}" ] && exit 1
  exit 77
}

# Starts the simulator on the scenario's devices (DEVICE_FILE, by default
# tests/e2e/devices.json) with any further options, and waits until its port
# is bound. It dies with this script, even when the script is killed.
start_devsim() {
  setpriv --pdeathsig KILL -- "$DEVSIM" --config "${DEVICE_FILE:-$E2E/devices.json}" \
    --ready-file "$WORK/ready" "$@" >/dev/null 2>"$WORK/devsim.log" &
  SIM_PID=$!
  local ticks=0
  until [ -e "$WORK/ready" ]; do
    kill -0 "$SIM_PID" 2>/dev/null || fail "fernwick-devsim ended before it was ready"
    ticks=$((ticks + 1))
    [ "$ticks" -lt "$START_BOUND_TICKS" ] || fail "fernwick-devsim not ready"
    sleep 0.05
  done
}

# run NAME ARGS...: runs fernwick with ARGS (stdin as the caller redirects
# it); its stdout goes to $WORK/NAME.out, its stderr to $WORK/NAME.err and
# its exit status to STATUS. Like the simulator it dies with this script, so
# ctest's timeout ends a hanging run whole.
run() {
  local name=$1
  shift
  STATUS=0
  setpriv --pdeathsig KILL -- "$FERNWICK" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" ||
    STATUS=$?
}

expect_status() {  # NAME WANTED
  if [ "$STATUS" != "$2" ]; then
    echo "--- stdout of $1:" >&2
    cat "$WORK/$1.out" >&2
    echo "--- stderr of $1:" >&2
    cat "$WORK/$1.err" >&2
    fail "$1: exit status $STATUS, expected $2"
  fi
}

# expect_output NAME FILE...: stdout of NAME is the FILEs one after the other,
# byte for byte.
expect_output() {
  local name=$1
  shift
  cat "$@" >"$WORK/$name.expected"
  diff -u "$WORK/$name.expected" "$WORK/$name.out" >&2 || fail "$name: stdout differs from $*"
}

# expect_stderr NAME FILE: stderr of NAME is FILE, byte for byte.
expect_stderr() {
  diff -u "$2" "$WORK/$1.err" >&2 || fail "$1: stderr differs from $2"
}

expect_error() {  # NAME TEXT: stderr of NAME is the one line TEXT
  [ "$(cat "$WORK/$1.err")" = "$2" ] || fail "$1: stderr is '$(cat "$WORK/$1.err")', expected '$2'"
}
