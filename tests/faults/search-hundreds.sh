# 300 devices answer one search at once. One datagram is handled a tick, so
# the search lists exactly the first 50 to arrive, each once, and says 50.
source "$(dirname "$0")/lib.sh"
require_sandbox routed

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
start_devsim_on "$WORK/hundreds.json"

run search search </dev/null
expect_status search 0
for i in $(seq 1 50); do echo "    MAC: $(mac_of "$i")"; done >"$WORK/first-fifty"
grep '^    MAC: ' "$WORK/search.out" | diff -u "$WORK/first-fifty" - >&2 ||
  fail "the devices listed are not the first 50 to answer, each once, in order"
tail -n 1 "$WORK/search.out" | grep -qx 'Search completed, 50 devices found.' ||
  fail "completion: $(tail -n 1 "$WORK/search.out")"
