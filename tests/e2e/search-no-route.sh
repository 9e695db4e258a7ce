# No network at all (only lo): every send fails, and the search still runs
# its five seconds and finds nothing. Stderr says why, the failed send first;
# --quiet leaves that out and changes nothing else.
source "$(dirname "$0")/lib.sh"
require_sandbox no-route

# fernwick.exe (FERNWICK_RAW set) points to the README.txt of its ZIP, not to a manual page.
explanation=$E2E/expected/search-no-route${FERNWICK_RAW:+-windows}.err

run search search </dev/null
expect_status search 1
expect_output search "$E2E/expected/search-no-device.txt"
expect_stderr search "$explanation"

run quiet search --quiet </dev/null
expect_status quiet 1
expect_output quiet "$E2E/expected/search-no-device.txt"
[ ! -s "$WORK/quiet.err" ] || fail "--quiet: stderr is '$(cat "$WORK/quiet.err")', expected nothing"
