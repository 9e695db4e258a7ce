# The device answers with a fresh nonce first; the record goes out again with
# the digest over it and is taken. The NetBios name is upper-cased on the way.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

run configure configure 00-1A-2B-00-01-02 --user service --netbios on \
  --netbios-name "gateway-süd" --password-stdin <<<"hall-b"
expect_status configure 0
expect_output configure "$E2E/expected/search.txt" "$E2E/expected/configure-negotiated.txt"
grep -qF '"netbios_name": "GATEWAY-SÜD"' "$WORK/state.json" || fail "the NetBios name was not taken upper-cased"
