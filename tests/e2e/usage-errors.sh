# Usage and input errors exit with 2 before anything is sent, the search
# included. A last, valid search shows what the simulator heard: its own
# request alone.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --capture "$WORK/capture"

run location configure 00:1A:2B:00:01:01 --location "$(printf 'x%.0s' {1..40})" --password-stdin </dev/null
expect_status location 2
expect_error location "--location: Please enter no more than 39 characters."

run password configure 00:1A:2B:00:01:01 --password-stdin <<<"$(printf 'p%.0s' {1..33})"
expect_status password 2
expect_error password "--password-stdin: Please enter no more than 32 characters."

run no-terminal configure 00:1A:2B:00:01:01 </dev/null
expect_status no-terminal 2
expect_error no-terminal "No password given, and no terminal to ask for it on: use --password-stdin or --password-file."

run no-file configure 00:1A:2B:00:01:01 --password-file "$WORK/missing" </dev/null
expect_status no-file 2
expect_error no-file "--password-file: cannot read $WORK/missing: No such file or directory"

run mac configure 00:1A:2B:00:01 --password-stdin </dev/null
expect_status mac 2

run sync search </dev/null
expect_status sync 0
[ "$(wc -l <"$WORK/capture")" = 1 ] || fail "expected the one search request, captured $(wc -l <"$WORK/capture")"
