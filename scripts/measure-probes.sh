#!/usr/bin/env bash
# How long the address prober takes for batches of 250 addresses, in the
# Release build of `cmake --preset release` with benchmarks (build/release),
# inside a private network namespace beside a second segment with 250 hosts'
# addresses: once as root (ARP probes) and once as nobody without any
# capability (the kernel's resolution, read from its neighbour table).
#
#   scripts/measure-probes.sh        5 rounds of each batch
#   ROUNDS=21 scripts/measure-probes.sh
#
# Needs root for the namespaces. Not run in CI: the figures depend on the
# machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
cmake --preset release -DFERNWICK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j8 --target fernwick-probe-batch >/dev/null
program=$PWD/$build/bench/programs/fernwick-probe-batch
in_segment=(tests/support/netns-sandbox.sh -- tests/support/netns-segment.sh --devices 250 --
            tests/net/address-probe-segment.sh)
echo "as root:"
"${in_segment[@]}" "$program" "${ROUNDS:-5}"
echo "unprivileged:"
"${in_segment[@]}" setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all \
  --bounding-set=-all -- "$program" "${ROUNDS:-5}"
