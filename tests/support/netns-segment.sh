#!/usr/bin/env bash
# Runs inside the private namespace of netns-sandbox.sh (whose v0 has the
# default route and nothing behind it) and adds a second segment: a network
# namespace of its own, joined to this one by two veth links that no route
# leads to, as a PC's cable to the devices beside its Wi-Fi:
#
#   netns-sandbox.sh -- netns-segment.sh [--devices N] -- COMMAND [ARG...]
#
#   here            the segment
#   lan0 10.78.0.1  b0 10.78.0.2, and 10.78.1.1 ... 10.78.1.N for N devices
#   lan1 10.79.0.1  b1 10.79.0.2
#
# The segment routes back by each link, so a device there hears a broadcast
# sent by either and answers it by the same one. COMMAND runs here with
# FERNWICK_SEGMENT_NETNS naming the segment's namespace (for nsenter --net).
# The segment lives as long as a process of the sandbox's PID namespace, so
# it goes with the sandbox, however the command ends.
set -euo pipefail

devices=0
while [ $# -gt 0 ]; do
  case "$1" in
    --devices) devices="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--devices N] [--] COMMAND..." >&2; exit 2; }

# The sandbox is PID 1 of a namespace of its own: anywhere else, stop.
if [ "$$" != 1 ] || ! ip -br link show v0 >/dev/null 2>&1; then
  echo "netns-segment.sh runs only inside netns-sandbox.sh" >&2
  exit 2
fi

unshare --net sleep infinity &
holder=$!
segment=/proc/$holder/ns/net
until [ "$(readlink "$segment")" != "$(readlink /proc/self/ns/net)" ]; do sleep 0.01; done

in_segment() { nsenter --net="$segment" -- "$@"; }

ip link add lan0 type veth peer name b0 netns "$holder"
ip link add lan1 type veth peer name b1 netns "$holder"
ip addr add 10.78.0.1/16 dev lan0
ip addr add 10.79.0.1/16 dev lan1
# A device answers from its own address by the link a request came by, which
# for lan1 is not the address's own subnet.
sysctl -qw net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.lan1.rp_filter=0
in_segment ip link set lo up
in_segment ip addr add 10.78.0.2/16 dev b0
in_segment ip addr add 10.79.0.2/16 dev b1
for i in $(seq 1 "$devices"); do
  echo "addr add 10.78.1.$i/16 dev b0"
done | in_segment ip -b -
in_segment ip link set b0 up
in_segment ip link set b1 up
ip link set lan0 up
ip link set lan1 up

export FERNWICK_SEGMENT_NETNS=$segment
"$@"
