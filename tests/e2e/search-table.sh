# The table: one aligned line per device, the incompatible one marked and
# listed after the others, the escape sequence in a location shown harmless;
# nothing but the table on stdout.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

run table search --format table </dev/null
expect_status table 0
expect_output table "$E2E/expected/search-table.txt"
[ ! -s "$WORK/table.err" ] || fail "table: stderr is '$(cat "$WORK/table.err")'"
