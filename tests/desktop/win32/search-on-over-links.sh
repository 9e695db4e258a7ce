#!/usr/bin/env bash
# The Win32 window's "Search on" submenu under Wine, with the two devices of
# segment.json behind lan0 and lan1 of tests/support/netns-segment.sh, where
# the default route on v0 does not lead:
#
#   netns-sandbox.sh -- netns-segment.sh --devices 2 -- with-xvfb.sh \
#     bash search-on-over-links.sh DEVSIM DEVICES TESTS WINE_RUN...
#
# WINE_RUN is wine-sandbox.sh with its options, the display among them.
source "$(dirname "$0")/../../e2e/lib.sh" "" "$1"
devices=$2 tests=$3
shift 3
require_sandbox segment

# The simulator runs on the segment; it dies with this script all the same.
cat >"$WORK/devsim-on-segment" <<SCRIPT
#!/bin/sh
exec nsenter --net="$FERNWICK_SEGMENT_NETNS" -- "$DEVSIM" "\$@"
SCRIPT
chmod +x "$WORK/devsim-on-segment"
setpriv --pdeathsig KILL -- "$WORK/devsim-on-segment" --config "$devices" \
  --ready-file "$WORK/ready" >/dev/null 2>"$WORK/devsim.log" &
SIM_PID=$!
ticks=0
until [ -e "$WORK/ready" ]; do
  kill -0 "$SIM_PID" 2>/dev/null || fail "fernwick-devsim ended before it was ready"
  ticks=$((ticks + 1))
  [ "$ticks" -lt "$START_BOUND_TICKS" ] || fail "fernwick-devsim not ready"
  sleep 0.05
done

"$@" "$tests"
