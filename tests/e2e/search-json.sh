# The same devices as one JSON document, the incompatible one apart.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

run json search --json </dev/null
expect_status json 0
expect_output json "$E2E/expected/search.json"
