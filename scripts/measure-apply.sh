#!/usr/bin/env bash
# `fernwick apply` on 250 simulated devices of a /24, each changing its
# location, IP address and gateway, in the Release build of `cmake --preset
# release` (build/release), inside a private network namespace: the wall
# clock from start to the report with every device verified, and the CPU
# time (user + system) of fernwick, for the plan and for its restore file
# in turn, each a run of 250 configurations.
#
#   scripts/measure-apply.sh            5 rounds of plan and restore
#   RUNS=11 scripts/measure-apply.sh
#
# Needs root for the namespace, and the packages time and jq. Not run in CI:
# the figures depend on the machine. The summary also goes to
# build/release/measure-apply.txt.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  for tool in /usr/bin/time jq; do
    command -v "$tool" >/dev/null ||
      { echo "measure-apply: needs $tool (Debian packages time and jq)" >&2; exit 1; }
  done
  cd "$(dirname "$0")/.."
  cmake --preset release >/dev/null
  cmake --build build/release -j 8 --target fernwick fernwick-devsim
  build=$PWD/build/release
  exec tests/support/netns-sandbox.sh --devices 250 -- bash "$0" --inside "$build"
fi

build=$2
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build/cli/fernwick" "$build/sim/fernwick-devsim"
require_sandbox routed

RUNS=${RUNS:-5}
COUNT=250

mkdir -p "$WORK/devices"
for i in $(seq 1 "$COUNT"); do
  printf '{"mac": "00:1A:2B:00:%02X:%02X", "location": "Crate %d", "ip_address": "10.77.3.%d",
    "subnet_mask": "255.255.255.0", "gateway": "10.77.3.254", "user_name": "admin",
    "password": "pw", "source_address": "10.77.%d.%d"}\n' \
    $((i / 256)) $((i % 256)) "$i" "$i" $((1 + (i - 1) / 250)) $((1 + (i - 1) % 250))
done | jq -s '{devices: .}' >"$WORK/devices/devices.json"
E2E=$WORK/devices start_devsim
printf 'pw\n' >"$WORK/pw"
{
  printf 'mac,location,ip_address,gateway\r\n'
  for i in $(seq 1 "$COUNT"); do
    printf '00:1A:2B:00:%02X:%02X,Line 4 / %d,10.77.4.%d,10.77.4.254\r\n' \
      $((i / 256)) $((i % 256)) "$i" "$i"
  done
} >"$WORK/plan.csv"

# measure NAME PLAN: one apply, its wall clock and CPU seconds appended to
# $WORK/NAME.times; every device must be verified.
measure() {
  local name=$1 plan=$2 start end
  start=$(date +%s.%N)
  /usr/bin/time -f '%U %S' -o "$WORK/cpu" "$FERNWICK" apply "$plan" --user admin \
    --password-file "$WORK/pw" --restore "$WORK/$name.restore" --format json \
    >"$WORK/$name.out" 2>"$WORK/$name.err" || fail "$name: exit $?: $(tail -3 "$WORK/$name.err")"
  end=$(date +%s.%N)
  [ "$(jq '[.devices[] | select(.outcome == "verified")] | length' "$WORK/$name.out")" = "$COUNT" ] ||
    fail "$name: not every device verified"
  read -r user sys <"$WORK/cpu"
  echo "$(echo "$end - $start" | bc) $(echo "$user + $sys" | bc)" >>"$WORK/times"
}

for _ in $(seq 1 "$RUNS"); do
  measure plan "$WORK/plan.csv"
  cp "$WORK/plan.restore" "$WORK/back.csv"
  measure restore "$WORK/back.csv"
done

summary() {  # COLUMN NAME
  sort -n -k "$1" "$WORK/times" | awk -v c="$1" -v name="$2" '
    { v[NR] = $c } END { printf "%-22s min %6.2f  median %6.2f  max %6.2f s\n", name, v[1], v[int((NR + 1) / 2)], v[NR] }'
}
{
  echo "fernwick apply, $COUNT devices each changing location, IP address and gateway ($((RUNS * 2)) runs):"
  summary 1 "wall clock"
  summary 2 "CPU (user + system)"
} | tee "$build/measure-apply.txt"
