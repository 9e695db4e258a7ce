# Output that stdout does not take (a full device, a closed stdout) is said on
# stderr, and the exit status is 6 in place of 0. A configuration goes ahead
# all the same: the device takes it. Under Wine the program's own stdout must
# be the full device, not the launcher's pipe: FERNWICK_RAW runs then, and its
# CR LF is taken off stderr.
source "$(dirname "$0")/lib.sh"
PROGRAM=${FERNWICK_RAW:-$FERNWICK}
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

# run_into NAME TARGET ARGS...: as run, with stdout going to TARGET, which
# may be "-" for a closed stdout.
run_into() {
  local name=$1 target=$2
  shift 2
  STATUS=0
  if [ "$target" = - ]; then
    setpriv --pdeathsig KILL -- "$PROGRAM" "$@" >&- 2>"$WORK/$name.err" || STATUS=$?
  else
    setpriv --pdeathsig KILL -- "$PROGRAM" "$@" >"$target" 2>"$WORK/$name.err" || STATUS=$?
  fi
  sed -i 's/\r$//' "$WORK/$name.err"
  : >"$WORK/$name.out"
}

run_into full-json /dev/full search --json </dev/null
expect_status full-json 6
expect_error full-json "Writing to stdout failed: the output is incomplete."

run_into full-transcript /dev/full search </dev/null
expect_status full-transcript 6
expect_error full-transcript "Writing to stdout failed: the output is incomplete."

run_into full-table /dev/full search --format table </dev/null
expect_status full-table 6
expect_error full-table "Writing to stdout failed: the output is incomplete."

# Wine hands a program started with a closed descriptor a standard handle
# that fails every write, not none: a closed stdout is seen on Linux alone.
if [ -z "$FERNWICK_RAW" ]; then
  run_into closed - search --json </dev/null
  expect_status closed 6
  expect_error closed "stdout is closed: the output is lost."
fi

run_into configure /dev/full configure 00:1A:2B:00:01:01 --user admin --location "Hall F" \
  --password-stdin <<<"hall-a"
expect_status configure 6
expect_error configure "Writing to stdout failed: the output is incomplete."
grep -qF '"location": "Hall F"' "$WORK/state.json" || fail "the device did not take the configuration"

run_into configure-json /dev/full configure 00:1A:2B:00:01:01 --user admin --location "Hall G" \
  --json --password-stdin <<<"hall-a"
expect_status configure-json 6
expect_error configure-json "Writing to stdout failed: the output is incomplete."
grep -qF '"location": "Hall G"' "$WORK/state.json" || fail "the device did not take the configuration with --json"
