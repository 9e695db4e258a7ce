#!/usr/bin/env bash
# Runs inside netns-segment.sh and gives its links the hardware addresses the
# prober's tests expect, and a route through the segment's host to a network
# behind it, then runs the command:
#
#   lan0 02:00:00:00:0a:00   b0 02:00:00:00:0b:00 (10.78.0.2, 10.78.1.1, 10.78.1.2)
#   lan1 02:00:00:00:0a:01   b1 02:00:00:00:0b:01 (10.79.0.2)
#   10.99.0.0/16 via 10.78.0.2
#   lan0 also holds 10.78.0.5 under the label lan0:1, as an ifconfig alias
set -euo pipefail
[ -n "${FERNWICK_SEGMENT_NETNS:-}" ] || { echo "runs only inside netns-segment.sh" >&2; exit 2; }
in_segment() { nsenter --net="$FERNWICK_SEGMENT_NETNS" -- "$@"; }
ip link set lan0 address 02:00:00:00:0a:00
ip link set lan1 address 02:00:00:00:0a:01
in_segment ip link set b0 address 02:00:00:00:0b:00
in_segment ip link set b1 address 02:00:00:00:0b:01
ip route add 10.99.0.0/16 via 10.78.0.2
ip addr add 10.78.0.5/16 dev lan0 label lan0:1
exec "$@"
