# A search by the sandbox's interface, named or among all of them, hears the
# same devices as one where the routing chooses, those answering by broadcast
# among them: on Linux a socket tied to the device, on Windows one bound to
# the interface's address.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

run named search --interface v0 </dev/null
expect_status named 0
expect_output named "$E2E/expected/search.txt"

run all search --all-interfaces --format table </dev/null
expect_status all 0
expect_output all "$E2E/expected/search-table.txt"
