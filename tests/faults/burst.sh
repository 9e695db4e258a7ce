# A hostile host on the segment floods the tool's port with a burst of empty
# datagrams at once, ahead of the device's answer, as each request goes out:
# the case named after fernwick and fernwick-devsim, one line of the table
# below. The answer behind the burst is read all the same, and no datagram is
# lost on the way.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
CASE=$3

MAC=00:1A:2B:00:07:01
# The device answers from 10.77.1.1, the host that bursts (and answers
# nothing) from 10.77.1.2.
cat >"$WORK/burst.json" <<JSON
{"devices": [
  {"mac": "$MAC", "location": "Hall K", "source_address": "10.77.1.1"},
  {"mac": "00:1A:2B:00:07:02", "source_address": "10.77.1.2",
   "faults": {"silent": true, "burst": 3000}}
]}
JSON
start_devsim_on "$WORK/burst.json" --state-file "$WORK/state.json"

# case            command     arguments
TABLE='
search            search      --json
configure         configure   --json --location "Hall L" --user admin --password-stdin
'
row=$(awk -v c="$CASE" '$1 == c' <<<"$TABLE")
[ -n "$row" ] || fail "no case $CASE"
read -r _ command arguments <<<"$row"
eval "set -- $arguments"
if [ "$command" = search ]; then
  run run search "$@" </dev/null
else
  run run configure "$MAC" "$@" <<<"admin"
fi
expect_status run 0
OUT=$WORK/run.out
field() {  # EXPRESSION: of the document `d` on stdout, in Python
  python3 -c "import json, sys; d = json.load(open(sys.argv[1])); print($1)" "$OUT"
}
[ "$(field 'd["lost_datagrams"]')" = 0 ] || fail "$CASE: datagrams lost: $(cat "$OUT")"
case $CASE in
  search)
    [ "$(field '" ".join(device["mac"] for device in d["devices"])')" = "$MAC" ] ||
      fail "$CASE: not exactly the device found: $(cat "$OUT")"
    ;;
  configure)
    [ "$(field 'd["outcome"]')" = accepted ] || fail "$CASE: $(cat "$OUT")"
    grep -qF '"location": "Hall L"' "$WORK/state.json" || fail "the device did not take the location"
    ;;
esac
bursts=$(grep -c '00:1A:2B:00:07:02: a burst of 3000 empty datagram(s)' "$WORK/devsim.log" || true)
want=1
[ "$CASE" = configure ] && want=2
[ "$bursts" = "$want" ] || fail "$CASE: the host burst $bursts times, expected $want"
