# A reader that leaves early (head) closes the pipe under the output. The
# exchange still runs to its end and is judged by the device's answer; the
# output lost is said as for a full disk (output-errors.sh), and the program
# never dies of SIGPIPE (status 141) with the outcome untold. Under Wine the
# program's own stdout must be the pipe: FERNWICK_RAW runs then.
source "$(dirname "$0")/lib.sh"
PROGRAM=${FERNWICK_RAW:-$FERNWICK}
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

# run_piped NAME LINES ARGS...: as run, with stdout read by head -n LINES.
run_piped() {
  local name=$1 lines=$2
  shift 2
  STATUS=0
  setpriv --pdeathsig KILL -- "$PROGRAM" "$@" 2>"$WORK/$name.err" |
    head -n "$lines" >"$WORK/$name.out" || STATUS=$?
  sed -i 's/\r$//' "$WORK/$name.err"
}

run_piped head-search 1 search </dev/null
expect_status head-search 6
expect_error head-search "Writing to stdout failed: the output is incomplete."

run_piped head-configure 7 configure 00:1A:2B:00:01:01 --user admin --location "Hall H" \
  --password-stdin <<<"hall-a"
expect_status head-configure 6
expect_error head-configure "Writing to stdout failed: the output is incomplete."
grep -qF '"location": "Hall H"' "$WORK/state.json" || fail "head-configure: the device did not take the configuration"

# A refusal keeps its own status: the answer was awaited after the pipe closed.
run_piped head-refused 1 configure 00:1A:2B:00:01:01 --user admin --location "Hall J" \
  --password-stdin <<<"hall-b"
expect_status head-refused 3
expect_error head-refused "Writing to stdout failed: the output is incomplete."
grep -qF '"location": "Hall H"' "$WORK/state.json" || fail "head-refused: the device took a configuration it refused"
