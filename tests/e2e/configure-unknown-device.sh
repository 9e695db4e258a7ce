# A MAC that did not answer the search, and one that answered as an
# incompatible device: refused after the search, nothing configured.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --capture "$WORK/capture"

run unknown configure 00:1a:2b:99:99:99 --password-stdin <<<"admin"
expect_status unknown 2
expect_output unknown "$E2E/expected/search.txt"
expect_error unknown "No device with the MAC 00:1A:2B:99:99:99 answered the search."

run legacy configure 00:1A:2B:00:00:07 --password-stdin <<<"admin"
expect_status legacy 2
expect_error legacy "The device 00:1A:2B:00:00:07 is an incompatible device, which cannot be configured."

# Two searches were all that went out: the simulator heard nothing else.
[ "$(wc -l <"$WORK/capture")" = 2 ] || fail "expected 2 datagrams, captured $(wc -l <"$WORK/capture")"
