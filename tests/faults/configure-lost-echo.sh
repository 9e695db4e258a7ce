# A device takes the configuration, but its echo is lost on the way: the
# configuration ends without a response (exit 4) and stderr says that the
# device may have taken it; a search afterwards shows that it did.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
MAC=00:1A:2B:00:07:01
cat >"$WORK/lost-echo.json" <<JSON
{"devices": [{"mac": "$MAC", "location": "Hall A", "source_address": "10.77.1.1",
              "faults": {"lost_echo": true}}]}
JSON
start_devsim_on "$WORK/lost-echo.json" --state-file "$WORK/state.json"

run configure configure "$MAC" --location "Hall L" --user admin --password-stdin <<<"admin"
expect_status configure 4
tail -n 3 "$WORK/configure.out" | diff -u - <(printf '%s\n' \
  'Sending new configuration to remote device, please wait.' '' 'No response.') >&2 ||
  fail "configure: not without a response"
grep -qF "Search again to see whether it took the configuration" "$WORK/configure.err" ||
  fail "configure: stderr does not say to search again: $(cat "$WORK/configure.err")"
grep -qF '"location": "Hall L"' "$WORK/state.json" || fail "the device did not take the location"

run later search </dev/null
expect_status later 0
listed_once later "$MAC"
grep -qx '    Location: Hall L' "$WORK/later.out" || fail "later: not the location taken"
