# A wrong password: the device answers with the request and an empty digest,
# and keeps its parameters. Without --user the user name sent is empty, and
# the refusal says so.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

run configure configure 00:1A:2B:00:01:01 --user admin --location "Hall Z" --password-stdin <<<"hall-b"
expect_status configure 3
expect_output configure "$E2E/expected/search.txt" "$E2E/expected/configure-refused.txt"
grep -qF '"location": "Hall A"' "$WORK/state.json" || fail "the device took a configuration it refused"
expect_error configure ""

run no-user configure 00:1A:2B:00:01:01 --location "Hall Z" --password-stdin <<<"hall-a"
expect_status no-user 3
expect_output no-user "$E2E/expected/search.txt" "$E2E/expected/configure-refused.txt"
expect_error no-user "The device refused the configuration, whose user name was empty: give the device's user name with --user."
grep -qF '"location": "Hall A"' "$WORK/state.json" || fail "the device took a configuration it refused"
