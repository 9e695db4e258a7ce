# Two devices answer, then a third answers and floods the tool's port with
# 10,000 datagrams of mixed kinds: valid records under MACs of their own, bad
# checksums, wrong tags, empty and oversize ones. The search still ends on
# time, keeps its memory, lists the three devices once each, and counts what
# it lists: the flood's valid records are devices as far as anyone can tell,
# as many as the receive queue kept. A second search, once that flood is
# over, finds them all once again.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim_on "$FAULTS/devices/flood.json"

# Guards that only catch a search that runs away; a healthy one takes 5 s and
# some 20 MB, sanitizers included.
ELAPSED_BOUND_MS=15000
RSS_BOUND_KB=131072

for name in flood after-flood; do
  run_measured "$name" search </dev/null
  expect_status "$name" 0
  [ "$ELAPSED_MS" -lt "$ELAPSED_BOUND_MS" ] || fail "$name: the search took $ELAPSED_MS ms"
  [ "$MAX_RSS_KB" -lt "$RSS_BOUND_KB" ] || fail "$name: fernwick grew to $MAX_RSS_KB KB"
  blocks=$(blocks_of "$name")
  [ "$(count_of "$name")" = "$blocks" ] || fail "$name: the count $(count_of "$name") is not the $blocks blocks"
  listed_once "$name" 00:1A:2B:00:02:01 00:1A:2B:00:02:02 00:1A:2B:00:02:03
done
floods=$(grep -c '00:1A:2B:00:02:03: search answer, .*10001 datagram(s)' "$WORK/devsim.log" || true)
[ "$floods" = 2 ] || fail "the simulator flooded $floods times, expected once for each search"
