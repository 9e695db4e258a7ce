# The password prompt on a terminal turns echo off while the password is
# typed. Every signal that ends the program by default and can be caught
# gives the terminal back with echo on, then ends the program as it would
# have, so that its status says which signal it was; nothing is sent. SIGPIPE,
# which the program ignores, neither ends it nor leaves echo off.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

# at_prompt SIGNAL KEYS: fernwick configure at a terminal, SIGNAL sent at the
# prompt, then KEYS typed; whether the terminal echoes after it in
# $WORK/SIGNAL.echo.
at_prompt() {
  STATUS=0
  setpriv --pdeathsig KILL -- /usr/bin/python3 "$E2E/../support/on-terminal.py" \
    --signal "$(kill -l "$1")" --echo-after "$WORK/$1.echo" "$WORK/$1.out" "Password:" "$2" -- \
    "$FERNWICK" configure 00:1A:2B:00:01:01 --user admin --location "Hall $1" \
    </dev/null 2>"$WORK/$1.err" || STATUS=$?
}

expect_echo() {  # SIGNAL
  [ "$(cat "$WORK/$1.echo")" = on ] || fail "$1: echo is off after the prompt"
}

for signal in HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 ALRM TERM STKFLT XCPU XFSZ \
  VTALRM PROF IO PWR SYS RTMIN RTMIN+1 RTMAX; do
  at_prompt "$signal" ""
  expect_status "$signal" $((128 + $(kill -l "$signal")))
  expect_echo "$signal"
done
grep -qF '"location": "Hall A"' "$WORK/state.json" || fail "a configuration was sent after a signal"

at_prompt PIPE 'hall-a\r'
expect_status PIPE 0
expect_echo PIPE
grep -qF '"location": "Hall PIPE"' "$WORK/state.json" || fail "PIPE: the device did not take the configuration"
