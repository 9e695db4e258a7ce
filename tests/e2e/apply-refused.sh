# A plan refused before anything is sent: the case named after fernwick and
# fernwick-devsim, one line of the table below. Every problem is named on
# stderr, apply exits 2, and the simulator hears no configuration: nothing at
# all for a plan refused before the search, else the one search.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
CASE=$3

# case              rows of the plan (mac,ip_address,gateway), ; between rows     heard
TABLE='
bad-cell            00:1A:2B:00:03:01,10.77.3.300,                                 0
mac-twice           00:1A:2B:00:03:01,,;00:1a:2b:00:03:01,,                        0
mac-absent          00:1A:2B:00:09:09,10.77.3.9,                                   1
one-address-twice   00:1A:2B:00:03:01,10.77.3.50,;00:1A:2B:00:03:02,10.77.3.50,    1
address-of-device   00:1A:2B:00:03:01,10.77.3.2,                                   1
address-of-host     00:1A:2B:00:03:01,10.77.5.5,                                   1
gateway-outside     00:1A:2B:00:03:01,,10.78.0.1                                   1
'
row=$(awk -v c="$CASE" '$1 == c' <<<"$TABLE")
[ -n "$row" ] || fail "no case $CASE"
read -r _ rows heard <<<"$row"

# A host beside the devices holds 10.77.5.5, known by its hardware address.
ip link set v1 address 02:00:00:00:05:05
ip addr add 10.77.5.5/16 dev v1
{
  printf 'mac,ip_address,gateway\r\n'
  tr ';' '\n' <<<"$rows" | sed 's/$/\r/'
} >"$WORK/plan.csv"
E2E=$E2E/apply start_devsim --capture "$WORK/capture"

run plan apply "$WORK/plan.csv" --password-stdin <<<"pw"
expect_status plan 2
if [ -n "$FERNWICK_RAW" ]; then
  # Wine's SendARP is a stub: under Wine an address of no host gets a notice too.
  grep -v ' could not be probed: this system has no SendARP\.$' "$WORK/plan.err" >"$WORK/kept" || true
  mv "$WORK/kept" "$WORK/plan.err"
fi
expect_stderr plan "$E2E/apply/refused/$CASE.err"
[ ! -s "$WORK/plan.out" ] || fail "stdout is not empty: $(cat "$WORK/plan.out")"
captured=$(wc -l <"$WORK/capture" 2>/dev/null || echo 0)
[ "$captured" = "$heard" ] || fail "expected $heard datagrams, captured $captured"
