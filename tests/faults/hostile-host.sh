# A second host on the segment answers in the name of the one device: the
# case named after fernwick and fernwick-devsim, one line of the table below.
# Nothing the other host chose is sent, the outcome is the device's, and the
# conflict or the answers ignored are reported. fernwick is the Linux program
# here (tests/faults) or fernwick.exe under Wine (tests/e2e).
source "$(dirname "$0")/lib.sh"
require_sandbox routed
CASE=$3

MAC=00:1A:2B:00:06:01
DEVICE=10.77.1.1
HOSTILE=10.77.1.2
# The device answers 0.3 s after the other host, so that the forgery comes first.
DEVICE_FAULTS='{"delay_ms": 300}'

# case                  the other host's faults                               password command   format status
TABLE='
forged-search           {"empty_nonce":true}                                  admin    search    text   0
forged-search-json      {"empty_nonce":true}                                  admin    search    json   0
forged-search-configure {"empty_nonce":true}                                  admin    configure text   2
forged-accept           {"configure_only":true,"forged_echo":true}            wrong    configure text   3
forged-accept-json      {"configure_only":true,"forged_echo":true}            wrong    configure json   3
forged-refusal          {"configure_only":true}                               admin    configure text   0
chosen-nonces           {"configure_only":true,"endless_negotiation":true}    admin    configure json   0
'
row=$(awk -v c="$CASE" '$1 == c' <<<"$TABLE")
[ -n "$row" ] || fail "no case $CASE"
read -r _ hostile_faults password command format status <<<"$row"

# The other host's record is the device's with its own gateway and DNS.
cat >"$WORK/segment.json" <<JSON
{"devices": [
  {"mac": "$MAC", "location": "Hall H", "ip_address": "$DEVICE", "subnet_mask": "255.255.0.0",
   "gateway": "10.77.0.1", "dns": "10.77.0.1", "source_address": "$DEVICE",
   "faults": $DEVICE_FAULTS},
  {"mac": "$MAC", "location": "Hall H", "ip_address": "$DEVICE", "subnet_mask": "255.255.0.0",
   "gateway": "$HOSTILE", "dns": "$HOSTILE", "source_address": "$HOSTILE",
   "faults": $hostile_faults}
]}
JSON
start_devsim_on "$WORK/segment.json" --capture "$WORK/capture.hex" --state-file "$WORK/state.json"

json_flag=()
[ "$format" = json ] && json_flag=(--json)
if [ "$command" = search ]; then
  run run search "${json_flag[@]}" </dev/null
else
  run run configure "$MAC" "${json_flag[@]}" --location "Hall J" --user admin \
    --password-stdin <<<"$password"
fi
expect_status run "$status"
OUT=$WORK/run.out
ERR=$WORK/run.err

# The configure requests that reached the segment, as captured.
requests() { grep -c '^02' "$WORK/capture.hex" || true; }
# The device's location as its state file has it once the simulator is gone.
device_location() {
  kill "$SIM_PID" && wait "$SIM_PID" || true
  SIM_PID=
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["devices"][0]["location"])' \
    "$WORK/state.json"
}
ignored() {  # WHAT: stderr is the one line of an answer ignored from the other host
  local line="Ignored an answer for the device $MAC from $HOSTILE, not the device's address: $1."
  [ "$(cat "$ERR")" = "$line" ] || fail "$CASE: stderr is '$(cat "$ERR")', expected '$line'"
}
json_has() {  # TEXT: stdout, one JSON document, holds TEXT
  grep -qF -- "$1" "$OUT" || fail "$CASE: no $1 in $(cat "$OUT")"
}

conflict="Different answers came for the device $MAC from $HOSTILE and $DEVICE: another host may be answering in its name."
case $CASE in
  forged-search)
    [ "$(blocks_of run)" = 1 ] || fail "$CASE: $(blocks_of run) reply blocks"
    listed_once run "$MAC"
    expect_error run "$conflict It cannot be configured from this search."
    ;;
  forged-search-json)
    json_has '"conflict": {'
    tr -d ' \n' <"$OUT" | grep -qF "\"addresses\":[\"$HOSTILE\",\"$DEVICE\"]" ||
      fail "$CASE: the conflict's addresses are not in $(cat "$OUT")"
    expect_error run "$conflict It cannot be configured from this search."
    ;;
  forged-search-configure)
    expect_error run "$conflict Nothing was sent to it; search again when only the device answers."
    [ "$(requests)" = 0 ] || fail "$CASE: $(requests) configure requests sent"
    [ "$(device_location)" = "Hall H" ] || fail "$CASE: the device was configured"
    ;;
  forged-accept | forged-accept-json)
    ignored "it said the configuration was taken"
    [ "$(requests)" = 1 ] || fail "$CASE: $(requests) configure requests sent"
    if [ "$format" = json ]; then
      json_has '"outcome": "refused"'
      json_has "\"answer_address\": \"$DEVICE\""
      tr -d ' \n' <"$OUT" |
        grep -qF "\"ignored_answers\":[{\"address\":\"$HOSTILE\",\"answer\":\"accepted\",\"count\":1}]" ||
        fail "$CASE: the ignored answer is not in $(cat "$OUT")"
    else
      grep -qxF -- '    << ERROR: Wrong password >>' "$OUT" || fail "$CASE: no refusal in the transcript"
      ! grep -qF -- 'succesfully configured' "$OUT" || fail "$CASE: the forged acceptance counted"
      ! grep -qF -- "$HOSTILE ---> " "$OUT" || fail "$CASE: the other host's answer is in the transcript"
    fi
    ;;
  forged-refusal)
    ignored "it refused the password"
    grep -qxF -- "$DEVICE ---> Fernwick simulated device" "$OUT" || fail "$CASE: no answer of the device"
    grep -qxF -- '    << OK: Device succesfully configured>>' "$OUT" || fail "$CASE: not configured"
    ! grep -qF -- 'Wrong password' "$OUT" || fail "$CASE: the forged refusal counted"
    [ "$(device_location)" = "Hall J" ] || fail "$CASE: the device did not take the configuration"
    ;;
  chosen-nonces)
    ignored "it asked for a digest over a nonce of its own"
    json_has '"outcome": "accepted"'
    json_has "\"answer_address\": \"$DEVICE\""
    # No digest over the other host's nonce: the one request, over the device's.
    [ "$(requests)" = 1 ] || fail "$CASE: $(requests) configure requests sent"
    ;;
esac
