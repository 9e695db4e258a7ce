#!/usr/bin/env bash
# fernwick-locator.exe under Wine against the Linux fernwick-devsim playing
# sim/examples/three-devices.json, in one private network namespace with a
# private X display (run through netns-sandbox.sh --devices 3 and
# with-xvfb.sh). The driver works the program's windows and checks its
# transcript; this script then checks that the device took the location.
#
#   locator-exe-end-to-end.sh DEVSIM DEVICES_JSON WINE_RUN... -- DRIVER LOCATOR_EXE
set -euo pipefail
devsim=$1 devices=$2
shift 2
run=()
while [ "$1" != -- ]; do run+=("$1"); shift; done
shift
driver=$1 locator=$2

work=$(mktemp -d)
setpriv --pdeathsig KILL -- "$devsim" --config "$devices" --ready-file "$work/ready" \
  --state-file "$work/state.json" >/dev/null 2>"$work/devsim.log" &
simulator=$!
trap 'kill "$simulator" 2>/dev/null || true; wait "$simulator" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 200); do
  [ -e "$work/ready" ] && break
  kill -0 "$simulator" 2>/dev/null || { cat "$work/devsim.log" >&2; exit 1; }
  sleep 0.05
done
[ -e "$work/ready" ] || { echo "fernwick-devsim not ready" >&2; exit 1; }

"${run[@]}" "$driver" "$locator"
kill "$simulator" || true
wait "$simulator" 2>/dev/null || true
grep -qF '"location": "Halle Süd"' "$work/state.json" || {
  echo "the device did not take the location typed into the configuration dialog" >&2
  cat "$work/devsim.log" >&2
  exit 1
}
