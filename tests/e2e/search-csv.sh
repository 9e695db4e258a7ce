# The same devices as a device list in CSV: the incompatible one left out and
# counted on stderr, the location with a comma quoted, the umlaut in UTF-8.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

# fernwick.exe's own stdout under Wine, its CR LF as written (FERNWICK_RAW).
FERNWICK=${FERNWICK_RAW:-$FERNWICK} run csv search --format csv </dev/null
expect_status csv 0
expect_output csv "$E2E/expected/search.csv"
[ "$(tr -d '\r' <"$WORK/csv.err")" = \
  "1 incompatible device, which cannot be configured, is not in the list." ] ||
  fail "csv: stderr is '$(cat "$WORK/csv.err")'"
