# The password prompt on the Windows console, which Wine puts on a terminal:
# what is typed is not shown, and Ctrl-C at the prompt ends the program with
# Windows' Ctrl-C status before anything is sent. FERNWICK_RAW is fernwick.exe
# with its output as Wine gives it.
source "$(dirname "$0")/lib.sh"
FERNWICK_RAW=$3
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

on_terminal() {  # NAME KEYS ARGS...: fernwick at a terminal, KEYS typed at the prompt
  local name=$1 keys=$2
  shift 2
  STATUS=0
  setpriv --pdeathsig KILL -- /usr/bin/python3 "$E2E/../support/on-terminal.py" \
    "$WORK/$name.out" "Password:" "$keys" -- "$FERNWICK_RAW" "$@" </dev/null 2>"$WORK/$name.err" ||
    STATUS=$?
}

on_terminal typed 'hall-a\r' configure 00:1a:2b:00:01:01 --location "Hall C" --user admin
expect_status typed 0
grep -qF "Password:" "$WORK/typed.out" || fail "typed: no prompt"
! grep -qF "hall-a" "$WORK/typed.out" || fail "typed: the password was shown as it was typed"
grep -qF "<< OK: Device succesfully configured>>" "$WORK/typed.out" || fail "typed: not configured"
grep -qF '"location": "Hall C"' "$WORK/state.json" || fail "typed: the device did not take the location"

# STATUS_CONTROL_C_EXIT (0xC000013A), of which Wine passes on the low byte.
on_terminal interrupted 'hal\x03' configure 00:1a:2b:00:01:01 --location "Hall D" --user admin
expect_status interrupted 58
! grep -qF "Searching" "$WORK/interrupted.out" || fail "interrupted: the program went on after Ctrl-C"
grep -qF '"location": "Hall C"' "$WORK/state.json" || fail "interrupted: the device was configured"
