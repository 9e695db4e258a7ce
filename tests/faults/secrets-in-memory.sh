# fernwick holds the password in one buffer of its own, and the exchange's
# target gets the one copy it digests from: while the search runs the
# password stands once in fernwick's memory, while the configuration runs
# twice, and nowhere else (no stream buffer, no string grown or copied along
# the way, no dialog member). The device answers the search under another
# MAC (foreign_mac), so the configuration to that MAC runs its whole five
# seconds unanswered: time to look.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
require_tool python3 python3
start_devsim_on "$FAULTS/devices/secret-silent.json"

PASSWORD=Quince-Marmalade-57  # the device's, in devices/secret-silent.json
printf '%s\n' "$PASSWORD" >"$WORK/password"

# wait_for NAME TEXT: until NAME's stdout holds a line that begins with TEXT.
wait_for() {
  local ticks=0
  until grep -q "^$2" "$WORK/$1.out" 2>/dev/null; do
    ticks=$((ticks + 1))
    [ "$ticks" -lt "$START_BOUND_TICKS" ] || fail "$1: no line '$2'"
    sleep 0.05
  done
}

setpriv --pdeathsig KILL -- "$FERNWICK" configure 02:1A:2B:00:04:01 --user keeper --location "Hall G" \
  --password-stdin <"$WORK/password" >"$WORK/held.out" 2>"$WORK/held.err" &
pid=$!
wait_for held "Searching"
copies=$(python3 "$FAULTS/count-in-memory.py" "$pid" "$PASSWORD")
[ "$copies" = 1 ] || fail "during the search the password stands $copies times in memory, expected once"
wait_for held "Sending new configuration"
copies=$(python3 "$FAULTS/count-in-memory.py" "$pid" "$PASSWORD")
[ "$copies" = 2 ] || fail "during the configuration the password stands $copies times in memory, expected twice"
STATUS=0
wait "$pid" || STATUS=$?
expect_status held 4
