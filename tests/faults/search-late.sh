# One device answers after 1 s, the other after 8 s, when the search has
# ended: only the first is listed.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim_on "$FAULTS/devices/late.json"

run search search </dev/null
expect_status search 0
expect_output search "$FAULTS/expected/search-late.txt"
