# The device answered the search under a MAC that no device has (its
# foreign_mac fault), so nothing answers the configuration sent to that MAC;
# stderr says what may be the cause.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

run configure configure 02:1A:2B:00:01:04 --password-stdin <<<"admin"
expect_status configure 4
expect_output configure "$E2E/expected/search.txt" "$E2E/expected/configure-silent.txt"
expect_stderr configure "$E2E/expected/configure-silent.err"
