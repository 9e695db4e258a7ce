#!/usr/bin/env bash
# Runs a command inside a private network namespace in which fernwick-devsim
# plays the example devices of sim/examples/three-devices.json, answering from
# 10.77.1.1 to 10.77.1.3, and stops the simulator when the command ends.
#
#   scripts/with-simulated-devices.sh DEVSIM -- COMMAND [ARG...]
#
# DEVSIM is the fernwick-devsim program. Its log goes to a file of its own,
# whose path is printed on stderr first, so that the command's output is the
# command's alone; the file stays for reading after the run. Exits with the
# command's status, or 77 when no namespace can be made (needs root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 3 ] && [ "$2" = -- ] || {
  echo "usage: $0 DEVSIM -- COMMAND [ARG...]" >&2
  exit 2
}
devsim=$(realpath "$1")
shift 2

log=$(mktemp --tmpdir fernwick-devsim.XXXXXX.log)
# Under sudo, the log is the caller's to read and remove.
if [ -n "${SUDO_UID:-}" ]; then
  chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$log"
fi
echo "fernwick-devsim's log: $log" >&2

exec "$root/tests/support/netns-sandbox.sh" --devices 3 -- bash -euc '
  devsim=$1 devices=$2 log=$3
  shift 3
  work=$(mktemp -d)
  "$devsim" --config "$devices" --ready-file "$work/ready" >/dev/null 2>"$log" &
  simulator=$!
  trap "kill $simulator 2>/dev/null; wait $simulator 2>/dev/null || true; rm -rf $work" EXIT
  for _ in $(seq 100); do
    [ -s "$work/ready" ] && break
    kill -0 "$simulator" 2>/dev/null || { echo "fernwick-devsim ended at its start; see $log" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$work/ready" ] || { echo "fernwick-devsim is not ready after 10 s; see $log" >&2; exit 1; }
  "$@"
' with-simulated-devices "$devsim" "$root/sim/examples/three-devices.json" "$log" "$@"
