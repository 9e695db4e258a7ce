# A PC with two network cards, as a laptop on Wi-Fi with a cable to the
# devices: v0 has the default route and nothing behind it; the devices sit on
# a segment behind lan0 and lan1, to which no route leads
# (tests/support/netns-segment.sh). The routing's search finds nothing and
# says which interface to try; --interface finds the devices by either link;
# --all-interfaces, by which each device is heard twice, lists each once. An
# interface that is unknown or down is refused before anything is sent.
source "$(dirname "$0")/lib.sh"
require_sandbox segment

# The simulator runs on the segment; it dies with this script all the same.
cat >"$WORK/devsim-on-segment" <<SCRIPT
#!/bin/sh
exec nsenter --net="$FERNWICK_SEGMENT_NETNS" -- "$DEVSIM" "\$@"
SCRIPT
chmod +x "$WORK/devsim-on-segment"
DEVSIM=$WORK/devsim-on-segment
start_devsim_on "$FAULTS/devices/segment.json" --capture "$WORK/capture"

heard() {  # the requests the segment heard so far
  wc -l <"$WORK/capture"
}

run unknown search --interface lan0 --interface eth7 </dev/null
expect_status unknown 2
expect_output unknown /dev/null
expect_error unknown "--interface eth7: there is no such interface. IPv4 interfaces that are up: v0 (10.77.0.1), lan0 (10.78.0.1), lan1 (10.79.0.1)."
run unknown-configure configure 00:1A:2B:00:04:01 --interface eth7 --password-stdin <<<"line-1"
expect_status unknown-configure 2
expect_output unknown-configure /dev/null
[ "$(heard)" = 0 ] || fail "an interface was refused after a request went out"

run routed search </dev/null
expect_status routed 1
expect_output routed "$E2E/expected/search-no-device.txt"
expect_stderr routed "$FAULTS/expected/search-interfaces-routed.err"
[ "$(heard)" = 0 ] || fail "the routing's search reached the segment"

# As a user without privileges, as the tool is run: tying a socket to an
# interface needs none.
run_under lan0 setpriv --reuid=65534 --regid=65534 --clear-groups -- \
  search --interface lan0 </dev/null
expect_status lan0 0
expect_output lan0 "$FAULTS/expected/search-segment.txt"
run lan1 search --interface lan1 </dev/null
expect_status lan1 0
expect_output lan1 "$FAULTS/expected/search-segment.txt"

run all search --all-interfaces </dev/null
expect_status all 0
expect_output all "$FAULTS/expected/search-segment.txt"
[ "$(heard)" = 4 ] || fail "--all-interfaces: the segment heard $(($(heard) - 2)) requests, expected 2"

run configure configure 00:1A:2B:00:04:01 --interface lan1 --location "Line 1, east" --user admin \
  --password-stdin <<<"line-1"
expect_status configure 0
[ "$(heard)" = 6 ] || fail "configure --interface lan1: the segment heard $(($(heard) - 4)) requests, expected 2"

ip link set lan1 down
run down search --interface lan1 </dev/null
expect_status down 2
expect_error down "--interface lan1: the interface is down. IPv4 interfaces that are up: v0 (10.77.0.1), lan0 (10.78.0.1)."
[ "$(heard)" = 6 ] || fail "a request went out by an interface that is down"
