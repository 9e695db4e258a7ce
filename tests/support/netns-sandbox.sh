#!/usr/bin/env bash
# Runs a command inside a private network namespace of its own, so that no
# broadcast of the locator or the simulator ever reaches the host's network.
#
#   netns-sandbox.sh [--no-route] [--devices N] [--] COMMAND [ARG...]
#
# The namespace has lo up and one veth pair with 10.77.0.1/16 on v0, and a
# default route through v0 so that 255.255.255.255 can be reached. --devices N
# adds N more addresses on v0 as source addresses for simulated devices:
# device i (from 1) gets 10.77.(1 + (i-1)/250).(1 + (i-1)%250), so 10.77.1.1,
# 10.77.1.2, ... and 10.77.2.1 for the 251st. --no-route leaves only lo up: every send fails with ENETUNREACH.
# The command runs as the first process of a private PID namespace too, so
# when it ends, by any means, the kernel kills every process it started
# (simulators included) and the network namespace goes with them: nothing is
# left behind, even after SIGKILL. Without the rights to make a namespace it
# exits 77, which the test runner reports as a skip; with
# FERNWICK_REQUIRE_SANDBOX set (CI) it exits 1 instead, so that socket tests
# cannot pass unseen as skips.
set -euo pipefail

no_route=0
devices=0
while [ $# -gt 0 ]; do
  case "$1" in
    --no-route) no_route=1; shift ;;
    --devices) devices="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--no-route] [--devices N] [--] COMMAND..." >&2; exit 2; }

# unshare's own words say why not (not root, or a container that forbids it).
if ! reason=$(unshare --net --pid --fork --mount-proc true 2>&1); then
  reason=${reason:-unshare failed}
  if [ -n "${FERNWICK_REQUIRE_SANDBOX:-}" ]; then
    echo "FAILED: cannot create a private network namespace ($reason), and FERNWICK_REQUIRE_SANDBOX is set" >&2
    exit 1
  fi
  echo "SKIP: cannot create a private network namespace ($reason); not running on the host's network" >&2
  exit 77
fi

exec unshare --net --pid --fork --kill-child --mount-proc bash -euc '
  no_route=$1 devices=$2; shift 2
  ip link set lo up
  if [ "$no_route" = 0 ]; then
    ip link add v0 type veth peer name v1
    ip addr add 10.77.0.1/16 dev v0
    for i in $(seq 1 "$devices"); do
      echo "addr add 10.77.$((1 + (i - 1) / 250)).$((1 + (i - 1) % 250))/16 dev v0"
    done | ip -b -
    ip link set v1 up
    ip link set v0 up
    ip route add default dev v0
  fi
  exec "$@"' sandbox "$no_route" "$devices" "$@"
