# configure --json, once for each outcome the simulator gives: one document
# on stdout, no transcript, with the outcome and the record as last sent.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim

# json NAME OUTCOME EXIT TEXT: NAME's stdout is one document with OUTCOME and TEXT.
json() {
  expect_status "$1" "$3"
  [ "$(head -c 1 "$WORK/$1.out")" = "{" ] && [ "$(tail -n 1 "$WORK/$1.out")" = "}" ] ||
    fail "$1: stdout is not one JSON document: $(cat "$WORK/$1.out")"
  grep -qF "\"outcome\": \"$2\"" "$WORK/$1.out" || fail "$1: no outcome \"$2\" in $(cat "$WORK/$1.out")"
  grep -qF "$4" "$WORK/$1.out" || fail "$1: no $4 in $(cat "$WORK/$1.out")"
}

run refused configure 00:1A:2B:00:01:01 --json --location "Hall Z" --user admin --password-stdin <<<"hall-b"
json refused refused 3 '"location": "Hall Z"'

run accepted configure 00:1A:2B:00:01:01 --json --location "Hall Z" --user admin --password-stdin <<<"hall-a"
json accepted accepted 0 '"mac": "00:1A:2B:00:01:01"'

run negotiated configure 00:1A:2B:00:01:02 --json --user service --password-stdin <<<"hall-b"
json negotiated "negotiated and accepted" 0 '"address": "10.77.1.2"'

# --quiet: the document alone, and nothing on stderr.
run silent configure 02:1A:2B:00:01:04 --json --quiet --password-stdin <<<"admin"
json silent "no answer" 4 '"mac": "02:1A:2B:00:01:04"'
[ ! -s "$WORK/silent.err" ] || fail "--quiet: stderr is '$(cat "$WORK/silent.err")'"
