# A device list exported, applied unchanged, edited, applied and put back:
# texts that a spreadsheet would take for formulas, quotes, commas and a CR LF
# come back byte for byte, in CSV and in JSON. The devices answer from the
# sandbox's addresses, which the link says are held, and are configured with
# others, which are free.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
E2E=$E2E/apply start_devsim --capture "$WORK/capture"
printf 'pw\n' >"$WORK/pw"
apply_plan() {  # NAME PLAN OPTION...
  local name=$1 plan=$2
  shift 2
  run "$name" apply "$plan" --user admin --password-file "$WORK/pw" --check-wait 5 "$@" </dev/null
}

# fernwick.exe's own stdout under Wine, the CR LF in a text included.
FERNWICK=${FERNWICK_RAW:-$FERNWICK} run csv search --format csv </dev/null
expect_status csv 0
# No cell begins as a formula would: =, +, -, @ or Tab, quoted or not.
if grep -P '(^|,)"?[=+@\t-]' "$WORK/csv.out" >&2; then
  fail "a cell of the export begins as a formula"
fi
run json search --format json </dev/null
expect_status json 0

# Applied as exported, nothing differs, so nothing is sent.
for form in csv json; do
  apply_plan "same-$form" "$WORK/$form.out" --restore "$WORK/same-$form.restore"
  expect_status "same-$form" 0
  expect_output "same-$form" "$E2E/apply/unchanged.txt"
done
# Two exports and two applies: four searches, all the simulator heard.
[ "$(wc -l <"$WORK/capture")" = 4 ] || fail "expected 4 searches, captured $(wc -l <"$WORK/capture")"

# A formula-looking location, typed after the spreadsheet's apostrophe.
awk -F, -v OFS=, 'NR == 1 || $1 != "00:1A:2B:00:03:03" { print; next }
    { $4 = "'"'"'=1+2"; $6 = "10.77.1.33"; print }' "$WORK/csv.out" >"$WORK/edited.csv"
apply_plan edited "$WORK/edited.csv" --restore "$WORK/edited.restore" --format json
expect_status edited 0
# Verified: the check search showed every field sent, the location included.
jq -e '[.devices[].outcome] == ["unchanged", "unchanged", "verified"]' "$WORK/edited.out" >/dev/null ||
  fail "edited: $(cat "$WORK/edited.out")"

# The restore file puts it back, and then every device is as it was.
apply_plan restore "$WORK/edited.restore" --restore "$WORK/restore.restore"
expect_status restore 0
run back search --format json </dev/null
diff -u "$WORK/json.out" "$WORK/back.out" >&2 || fail "the restore file did not put the devices back"
