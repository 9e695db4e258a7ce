# What only the Windows program can get wrong: the console's line ends and
# arguments that are not ASCII, which reach wmain as UTF-16, file names among
# them. FERNWICK_RAW is
# fernwick.exe with its output as Wine gives it, CR LF and all.
source "$(dirname "$0")/lib.sh"
FERNWICK_RAW=$3
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

# Every line ends in CR LF, none in a bare LF or in CR CR LF.
STATUS=0
setpriv --pdeathsig KILL -- "$FERNWICK_RAW" search </dev/null >"$WORK/raw.out" 2>"$WORK/raw.err" ||
  STATUS=$?
expect_status raw 0
sed 's/$/\r/' "$E2E/expected/search.txt" >"$WORK/raw.expected"
cmp "$WORK/raw.expected" "$WORK/raw.out" >&2 || fail "search: the console output is not the transcript with CR LF"

# "gateway-süd" arrives as typed, and goes out in Windows-1252; a password
# file's name that is not ASCII opens as well.
echo hall-a >"$WORK/kennwort-für-halle-a"
run configure configure 00:1a:2b:00:01:01 --location "gateway-süd" --user admin \
  --password-file "$WORK/kennwort-für-halle-a" </dev/null
expect_status configure 0
grep -qF '"location": "gateway-süd"' "$WORK/state.json" || fail "the device did not get the location as typed"
