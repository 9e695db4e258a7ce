# A device restarts once it took a configuration: it says so, then hears
# nothing for 4.5 s. A search sent at once finds no device; the next one,
# sent after the first one's 5 s, finds it with the settings it took.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
MAC=00:1A:2B:00:06:01
cat >"$WORK/restart.json" <<JSON
{"devices": [{"mac": "$MAC", "location": "Hall A", "source_address": "10.77.1.1",
              "faults": {"restart_ms": 4500}}]}
JSON
start_devsim_on "$WORK/restart.json"

run configure configure "$MAC" --location "Hall R" --user admin --password-stdin <<<"admin"
expect_status configure 0
tail -n 3 "$WORK/configure.out" | head -n 1 | grep -qx '    << OK: Device succesfully configured>>' ||
  fail "configure: $(tail -n 3 "$WORK/configure.out")"

run restarting search </dev/null
expect_status restarting 1
expect_output restarting "$E2E/expected/search-no-device.txt"
grep -qF "$MAC: restarting, hears nothing" "$WORK/devsim.log" ||
  fail "the search did not reach the device while it restarted"

run restarted search </dev/null
expect_status restarted 0
listed_once restarted "$MAC"
grep -qx '    Location: Hall R' "$WORK/restarted.out" || fail "restarted: not the location taken"
