# scripts/with-simulated-devices.sh, which makes its own sandbox: the
# command's output is the command's alone, and the simulator's log is in the
# file whose path the script prints.
#
#   bash with-simulated-devices.sh SCRIPT FERNWICK DEVSIM
set -euo pipefail
script=$1 fernwick=$2 devsim=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

status=0
TMPDIR=$work "$script" "$devsim" -- "$fernwick" search >"$work/out" 2>"$work/err" </dev/null ||
  status=$?
[ "$status" != 77 ] || exit 77
[ "$status" = 0 ] || fail "exit status $status; stderr: $(cat "$work/err")"

grep -q "^Search completed, 3 devices found.$" "$work/out" || fail "stdout: $(cat "$work/out")"
! grep -q "fernwick-devsim" "$work/out" || fail "the simulator's log is in the command's output"
[ "$(wc -l <"$work/err")" = 1 ] || fail "stderr holds more than the log's path: $(cat "$work/err")"
log=$(sed -n "s/^fernwick-devsim's log: //p" "$work/err")
[[ $log == "$work"/* ]] && [ -f "$log" ] || fail "no log file named: $(cat "$work/err")"
grep -q "^fernwick-devsim: search from 10.77.0.1:" "$log" || fail "the log lacks the search: $(cat "$log")"
