# Devices answering by unicast and by broadcast, an incompatible one and one
# whose location holds an escape sequence: the transcript as the engine
# writes it, line ends aside, the escape shown harmless.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

run search search </dev/null
expect_status search 0
expect_output search "$E2E/expected/search.txt"
