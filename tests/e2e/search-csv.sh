# The same devices as a device list in CSV: the incompatible one left out and
# counted on stderr, the location with a comma quoted, the umlaut in UTF-8.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

run csv search --format csv </dev/null
expect_status csv 0
expect_output csv "$E2E/expected/search.csv"
expect_error csv "1 incompatible device, which cannot be configured, is not in the list."
