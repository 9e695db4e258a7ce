# No network at all (only lo): every send fails, and the search still runs
# its five seconds and finds nothing.
source "$(dirname "$0")/lib.sh"
require_sandbox no-route

run search search </dev/null
expect_status search 1
expect_output search "$E2E/expected/search-no-device.txt"
