# The table: one aligned line per device, the incompatible one marked and
# listed after the others, the escape sequence in a location shown harmless;
# nothing but the table on stdout.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

run table search --format table </dev/null
expect_status table 0
expect_output table "$E2E/expected/search-table.txt"
[ ! -s "$WORK/table.err" ] || fail "table: stderr is '$(cat "$WORK/table.err")'"

# On a terminal of 80 columns the table fits them, its device texts cut and
# marked with "…"; the table above went to a file, whole. (fernwick.exe: the
# console Wine makes of the terminal, one column less.)
STATUS=0
setpriv --pdeathsig KILL -- /usr/bin/python3 "$E2E/../support/on-terminal.py" --columns 80 \
  "$WORK/narrow.out" "" "" -- "${FERNWICK_RAW:-$FERNWICK}" search --format table </dev/null \
  2>"$WORK/narrow.err" || STATUS=$?
expect_status narrow 0
/usr/bin/python3 - "$WORK/narrow.out" <<'PY' || fail "narrow: the table does not fit 80 columns"
import re, sys
shown = open(sys.argv[1], encoding="utf-8").read().replace("\r\n", "\n")
# What Wine's console adds for the terminal (cursor, title) takes no column.
shown = re.sub(r"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b\][^\x07]*\x07", "", shown)
lines = [line for line in shown.splitlines() if line]
too_wide = [line for line in lines if len(line) > 80]
for line in too_wide:
    print(f"{len(line)} columns: {line}", file=sys.stderr)
if len(lines) != 5:
    print(f"{len(lines)} lines, not 5: {lines}", file=sys.stderr)
sys.exit(1 if too_wide or len(lines) != 5 else 0)
PY
grep -qE "Fernwick 198 Mo?…" "$WORK/narrow.out" || fail "narrow: no description cut with …: $(cat "$WORK/narrow.out")"
grep -qF "00:1A:2B:00:00:07" "$WORK/narrow.out" || fail "narrow: a MAC was cut"
