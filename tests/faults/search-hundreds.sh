# 300 devices answer one search: first spread over 3 s, about ten a tick, as
# on a real segment; then all at once, which the receive queue holds (some
# 1,600 records here, 332 even under Linux's stock limit). Either way the
# search reads every answer, lists each device once and in order of arrival,
# says 300, and ends on time.
source "$(dirname "$0")/lib.sh"
require_sandbox routed

# A guard that only catches a search that runs away; a healthy one takes 5 s.
ELAPSED_BOUND_MS=15000

# Device i as fernwick-devsim --devices makes it: MAC 02:46:57 and i, the
# source address that netns-sandbox.sh --devices gives it.
mac_of() { printf '02:46:57:%02X:%02X:%02X' $(($1 >> 16)) $((($1 >> 8) & 255)) $(($1 & 255)); }
{
  echo '{"devices": ['
  for i in $(seq 1 300); do
    [ "$i" = 1 ] || echo ','
    printf '{"mac": "%s", "source_address": "10.77.%d.%d"}' \
      "$(mac_of "$i")" $((1 + (i - 1) / 250)) $((1 + (i - 1) % 250))
  done
  echo ']}'
} >"$WORK/hundreds.json"
for i in $(seq 1 300); do echo "    MAC: $(mac_of "$i")"; done >"$WORK/all"

for pacing in spread burst; do
  if [ "$pacing" = spread ]; then
    start_devsim_on "$WORK/hundreds.json" --fault spread_ms=3000
  else
    start_devsim_on "$WORK/hundreds.json"
  fi
  run_measured "$pacing" search </dev/null
  expect_status "$pacing" 0
  [ "$ELAPSED_MS" -lt "$ELAPSED_BOUND_MS" ] || fail "$pacing: the search took $ELAPSED_MS ms"
  grep '^    MAC: ' "$WORK/$pacing.out" | diff -u "$WORK/all" - >&2 ||
    fail "$pacing: the devices listed are not the 300 in order of arrival, each once"
  tail -n 1 "$WORK/$pacing.out" | grep -qx 'Search completed, 300 devices found.' ||
    fail "$pacing: completion: $(tail -n 1 "$WORK/$pacing.out")"
  kill "$SIM_PID"
  wait "$SIM_PID" || true
  SIM_PID=
  rm -f "$WORK/ready"
done
