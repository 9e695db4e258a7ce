# `fernwick configure` searches, then configures, in one process: a device's
# flood during the search leaves the receive queue full of leftovers, empty
# and oversize datagrams among them. The send of the configuration discards
# them all, so the device's answer is found and taken.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim_on "$FAULTS/devices/flood.json" --state-file "$WORK/state.json"

run configure configure 00:1A:2B:00:02:01 --location "Hall F" --user admin \
  --password-stdin <<<"admin"
expect_status configure 0
tail -n 3 "$WORK/configure.out" | head -n 1 | grep -qx '    << OK: Device succesfully configured>>' ||
  fail "configure: $(tail -n 3 "$WORK/configure.out")"
grep -qF '"location": "Hall F"' "$WORK/state.json" || fail "the device did not take the location"
