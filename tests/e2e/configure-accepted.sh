# The device takes the configuration at once; a later search shows it.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

echo hall-a >"$WORK/password"
run configure configure 00:1a:2b:00:01:01 --location "Hall A, bay 3" --ip 10.77.1.11 \
  --user admin --password-file "$WORK/password" </dev/null
expect_status configure 0
expect_output configure "$E2E/expected/search.txt" "$E2E/expected/configure-accepted.txt"
grep -qF '"ip_address": "10.77.1.11"' "$WORK/state.json" || fail "the device did not take the IP address"

run later search </dev/null
expect_status later 0
sed 's/^    Location: Hall A$/    Location: Hall A, bay 3/' "$E2E/expected/search.txt" >"$WORK/later.txt"
expect_output later "$WORK/later.txt"
