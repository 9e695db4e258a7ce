# The endpoint cannot be created: socket() fails with EMFILE, as when every
# descriptor is taken. The search still runs its 50 ticks and finds nothing,
# though devices are there to answer, and nothing is sent. (A descriptor
# limit cannot do this to a dynamically linked program: its loader needs a
# descriptor before main. strace fails the call itself.)
source "$(dirname "$0")/lib.sh"
require_sandbox routed
require_tool strace strace
start_devsim --capture "$WORK/capture"

started=$(date +%s%N)
# LeakSanitizer cannot work under a tracer; the other checks stay on.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  run_under search strace -f -qq -o /dev/null -e trace=socket -e inject=socket:error=EMFILE -- \
  search </dev/null
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
expect_status search 1
expect_output search "$E2E/expected/search-no-device.txt"
expect_error search "The UDP socket cannot be opened: Too many open files; no device can answer."
# Fifty ticks of 100 ms cannot pass sooner: a floor, not a measure of speed.
[ "$elapsed_ms" -ge 5000 ] || fail "the search ended after $elapsed_ms ms, before its 50 ticks"
[ ! -s "$WORK/capture" ] || fail "the simulator heard $(wc -l <"$WORK/capture") datagram(s)"
