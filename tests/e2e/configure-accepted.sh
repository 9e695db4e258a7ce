# The device takes the configuration at once; a later search shows it. The
# NetBios and domain names go out upper-cased, as the dialog's fields show
# them: the one given and the device's own "plant.lan".
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

echo hall-a >"$WORK/password"
run configure configure 00:1a:2b:00:01:01 --location "Hall A, bay 3" --ip 10.77.1.11 \
  --netbios-name gw-bay3 --user admin --password-file "$WORK/password" </dev/null
expect_status configure 0
expect_output configure "$E2E/expected/search.txt" "$E2E/expected/configure-accepted.txt"
grep -qF '"ip_address": "10.77.1.11"' "$WORK/state.json" || fail "the device did not take the IP address"
grep -qF '"netbios_name": "GW-BAY3"' "$WORK/state.json" || fail "the NetBios name was not sent upper-cased"
grep -qF '"domain_name": "PLANT.LAN"' "$WORK/state.json" || fail "the device's domain name was not sent upper-cased"

run later search </dev/null
expect_status later 0
sed 's/^    Location: Hall A$/    Location: Hall A, bay 3/' "$E2E/expected/search.txt" >"$WORK/later.txt"
expect_output later "$WORK/later.txt"
