# Twelve devices each leave half of the searches unanswered, picked by the
# seed: every search finds some of them and misses others, and a second run
# on the same seed finds the same devices search by search, whether the seed
# comes from the device file or from --seed; another seed picks others.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
DEVICES=12

# devices_file SEED: the twelve devices, answering from 10.77.1.1 on.
devices_file() {
  {
    echo "{\"seed\": $1, \"faults\": {\"search_loss_percent\": 50}, \"devices\": ["
    for i in $(seq 1 "$DEVICES"); do
      [ "$i" = 1 ] || echo ','
      printf '{"mac": "00:1A:2B:00:08:%02X", "source_address": "10.77.1.%d"}' "$i" "$i"
    done
    echo ']}'
  } >"$WORK/seed-$1.json"
  echo "$WORK/seed-$1.json"
}

# searches RUN COUNT FILE OPTION...: COUNT searches against the devices of
# FILE; RUN.N.macs holds the MACs the N-th one listed, sorted.
searches() {
  local name=$1 count=$2 file=$3 n found
  shift 3
  start_devsim_on "$file" "$@"
  for n in $(seq 1 "$count"); do
    run "$name.$n" search </dev/null
    found=$(count_of "$name.$n")
    [ "${found:-0}" -gt 0 ] && [ "$found" -lt "$DEVICES" ] ||
      fail "$name.$n: $found of $DEVICES devices found, expected some but not all"
    listed_once "$name.$n" $(sed -n 's/^    MAC: //p' "$WORK/$name.$n.out")
    sed -n 's/^    MAC: //p' "$WORK/$name.$n.out" | sort >"$WORK/$name.$n.macs"
  done
  kill "$SIM_PID"
  wait "$SIM_PID" || true
  SIM_PID=
  rm -f "$WORK/ready"
}

searches first 2 "$(devices_file 7)"
searches again 2 "$(devices_file 99)" --seed 7
searches other 1 "$(devices_file 7)" --seed 8

for n in 1 2; do
  diff -u "$WORK/first.$n.macs" "$WORK/again.$n.macs" >&2 ||
    fail "search $n: the same seed found other devices"
done
! cmp -s "$WORK/first.1.macs" "$WORK/first.2.macs" || fail "both searches found the same devices"
! cmp -s "$WORK/first.1.macs" "$WORK/other.1.macs" || fail "another seed found the same devices"
