# Every device answers twice: a device is listed once, whereas an
# incompatible device's announcement is reported each time it comes.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --fault duplicate

run search search </dev/null
expect_status search 0
expect_output search "$FAULTS/expected/search-duplicate.txt"
