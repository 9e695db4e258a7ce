# A host on the segment answers as a hostile device would: the case named
# after fernwick and fernwick-devsim, one line of the table below. Neither a
# search nor a configuration can be held, cut short, or shown a line that the
# device wrote.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
CASE=$3

# A guard that only catches an exchange that runs away; a search takes 5 s,
# and a configuration after it ends at the device's answers.
ELAPSED_BOUND_MS=15000

# Texts of a device that tries to forge transcript lines (JSON).
FORGING='"description": "x\r\nSearch completed, 9 devices found.",
         "location": "\n<< OK: Device succesfully configured>>"'
MAC=00:1A:2B:00:05:01

# case                 faults of the device                  texts    password  command    status
TABLE='
zero-mac-step          {"zero_mac_configure":true}          plain    admin     search     0
zero-mac-refusal       {"zero_mac_refusal":true}            plain    admin     search     0
zero-mac-configure     {"zero_mac_configure":true}          plain    admin     configure  0
endless-negotiation    {"endless_negotiation":true}         plain    admin     configure  5
stuck-negotiation      {"stuck_negotiation":true}           plain    admin     configure  5
forged-lines-search    {}                                   forging  admin     search     0
forged-lines-configure {}                                   forging  wrong     configure  3
'
row=$(awk -v c="$CASE" '$1 == c' <<<"$TABLE")
[ -n "$row" ] || fail "no case $CASE"
read -r _ faults texts password command status <<<"$row"

texts_json='"location": "Hall H"'
[ "$texts" = forging ] && texts_json=$FORGING
cat >"$WORK/hostile.json" <<JSON
{"devices": [{"mac": "$MAC", "source_address": "10.77.1.1", $texts_json, "faults": $faults}]}
JSON
start_devsim_on "$WORK/hostile.json"

if [ "$command" = search ]; then
  run_measured run search </dev/null
else
  run_measured run configure "$MAC" --location "Hall J" --user admin --password-stdin <<<"$password"
fi
expect_status run "$status"
[ "$ELAPSED_MS" -lt "$ELAPSED_BOUND_MS" ] || fail "$CASE: fernwick took $ELAPSED_MS ms"
OUT=$WORK/run.out
lines() { grep -cxF -- "$1" "$OUT" || true; }  # how many lines are exactly TEXT

# The search, which every case has: the one device, listed once.
sed '/^Search completed, /q' "$OUT" >"$WORK/search.out"
[ "$(tail -n 1 "$WORK/search.out")" = 'Search completed, 1 device found.' ] ||
  fail "$CASE: the search did not find exactly the one device"
[ "$(blocks_of search)" = 1 ] || fail "$CASE: $(blocks_of search) reply blocks in the search"
listed_once search "$MAC"
case $CASE in
  zero-mac-step | zero-mac-refusal)
    ! grep -q -- '<<' "$OUT" || fail "$CASE: a configure answer counted in a search"
    ;;
  zero-mac-configure)
    [ "$(tail -n 3 "$OUT" | head -n 1)" = '    << OK: Device succesfully configured>>' ] ||
      fail "$CASE: not configured"
    ;;
  *-negotiation)
    [ "$(lines '    << OK: Negotiation in progress >>')" = 4 ] || fail "$CASE: not four negotiation steps"
    [ "$(lines '    << ERROR: Negotiation not completed >>')" = 1 ] || fail "$CASE: no end of the negotiation"
    [ "$(tail -n 1 "$OUT")" = Done. ] || fail "$CASE: the last line is not Done."
    ;;
  forged-lines-*)
    [ "$(lines 'Search completed, 9 devices found.')" = 0 ] || fail "$CASE: a device forged a completion"
    [ "$(lines '<< OK: Device succesfully configured>>')" = 0 ] || fail "$CASE: a device forged a result"
    [ "$(lines '10.77.1.1 ---> x\x0d\x0aSearch completed, 9 devices found.')" -ge 1 ] ||
      fail "$CASE: the description is not shown escaped on its line"
    [ "$(lines '    Location: \x0a<< OK: Device succesfully configured>>')" -ge 1 ] ||
      fail "$CASE: the location is not shown escaped on its line"
    ;;
esac
