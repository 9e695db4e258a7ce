# A plan of 30 devices applied at once and put back: every device takes it
# but one with another password, which is refused while the rest go on. The
# configurations run side by side, answers crossing in time (some devices
# answer late), and each is judged by its own exchange: the one refusal
# lands on its own device. One device's answer to its configuration is lost,
# and one restarts for some seconds once it took its configuration: the check
# afterwards finds both with the plan, and so both are verified.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
COUNT=30
REFUSING=00:1A:2B:00:04:11
LATE_EVERY=4  # every 4th device answers 300 ms late
LOSING=00:1A:2B:00:04:07      # its configuration's answer is lost
RESTARTING=00:1A:2B:00:04:09  # hears nothing for 3 s once configured

mkdir -p "$WORK/devices"
for i in $(seq 1 "$COUNT"); do
  password=pw
  mac=$(printf '00:1A:2B:00:04:%02X' "$i")
  [ "$mac" = "$REFUSING" ] && password=other
  delay=0
  [ $((i % LATE_EVERY)) = 0 ] && delay=300
  quirk=
  [ "$mac" = "$LOSING" ] && quirk=', "lost_echo": true'
  [ "$mac" = "$RESTARTING" ] && quirk=', "restart_ms": 3000'
  printf '{"mac": "%s", "location": "Crate %d", "ip_address": "10.77.3.%d",
    "subnet_mask": "255.255.0.0", "gateway": "10.77.0.1", "user_name": "admin",
    "password": "%s", "source_address": "10.77.1.%d", "faults": {"delay_ms": %d%s}}\n' \
    "$mac" "$i" "$i" "$password" "$i" "$delay" "$quirk"
done | jq -s '{devices: .}' >"$WORK/devices/devices.json"
E2E=$WORK/devices start_devsim
printf 'pw\n' >"$WORK/pw"

run before search --format json </dev/null
expect_status before 0
# Each device a location and an address on the line's own subnet.
{
  printf 'mac,location,ip_address\r\n'
  for i in $(seq 1 "$COUNT"); do
    printf '00:1A:2B:00:04:%02X,Line 4 / %d,10.77.4.%d\r\n' "$i" "$i" "$i"
  done
} >"$WORK/plan.csv"

run apply apply "$WORK/plan.csv" --user admin --password-file "$WORK/pw" \
  --restore "$WORK/restore.csv" --format json --check-wait 10 </dev/null
expect_status apply 3
jq -e --arg refusing "$REFUSING" --arg losing "$LOSING" '
  [.devices[] | select(.mac != $refusing and .mac != $losing) | [.outcome, .answer]] | unique ==
    [["verified", "accepted"]]' "$WORK/apply.out" >/dev/null ||
  fail "not every other device is verified: $(cat "$WORK/apply.out")"
jq -e --arg losing "$LOSING" '
  [.devices[] | select(.mac == $losing) | [.outcome, .answer]] == [["verified", "no answer"]]' \
  "$WORK/apply.out" >/dev/null || fail "the device whose answer was lost: $(cat "$WORK/apply.out")"
jq -e --arg refusing "$REFUSING" '
  [.devices[] | select(.mac == $refusing) | [.outcome, .answer]] == [["refused", "refused"]]' \
  "$WORK/apply.out" >/dev/null || fail "the device with another password: $(cat "$WORK/apply.out")"
[ "$(jq '.devices | length' "$WORK/apply.out")" = "$COUNT" ] || fail "not $COUNT devices reported"

# The restore file puts every device back; the refused one took nothing and
# gets nothing.
run restore apply "$WORK/restore.csv" --user admin --password-file "$WORK/pw" \
  --format json --restore "$WORK/restore-of-restore.csv" </dev/null
expect_status restore 0
jq -e --arg refusing "$REFUSING" '
  [.devices[] | select(.mac == $refusing) | .outcome] == ["unchanged"] and
  ([.devices[] | select(.mac != $refusing) | .outcome] | unique) == ["verified"]' \
  "$WORK/restore.out" >/dev/null || fail "restore: $(cat "$WORK/restore.out")"
run after search --format json </dev/null
diff -u "$WORK/before.out" "$WORK/after.out" >&2 || fail "the restore file did not put the devices back"
