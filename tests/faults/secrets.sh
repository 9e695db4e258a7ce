# The password goes nowhere but into the digest: not into the transcript or
# any other output of fernwick, not onto the wire, not into the command line
# or the environment of the running process, whether it comes from a file or
# from stdin, and not into a core dump; nor does the desktop program's, given
# after fernwick and fernwick-devsim, which keeps out of core dumps from its
# start.
source "$(dirname "$0")/lib.sh"
require_sandbox routed
start_devsim_on "$FAULTS/devices/secret.json" --capture "$WORK/capture"

PASSWORD=Quince-Marmalade-57  # the device's, in devices/secret.json
USER_NAME=keeper
PASSWORD_HEX=$(printf '%s' "$PASSWORD" | od -An -tx1 | tr -d ' \n')
printf '%s\n' "$PASSWORD" >"$WORK/password"

# run_watched NAME ARGS...: run, keeping in NAME.cmdline and NAME.environ
# what /proc shows of the running fernwick while its search goes on.
run_watched() {
  local name=$1 job pid='' ticks=0
  shift
  # The wrapper leaves its pid, which stays fernwick's once it executes it.
  (
    run_under "$name" bash -c 'echo $$ >"$0.tmp" && mv "$0.tmp" "$0" && exec "$@"' \
      "$WORK/$name.pid" -- "$@"
    exit "$STATUS"
  ) <&0 &
  job=$!
  until [ -n "$pid" ] && [ "$(head -c "${#FERNWICK}" "/proc/$pid/cmdline" 2>/dev/null)" = "$FERNWICK" ]; do
    ticks=$((ticks + 1))
    [ "$ticks" -lt "$START_BOUND_TICKS" ] || fail "$name: fernwick did not start"
    sleep 0.05
    [ -e "$WORK/$name.pid" ] && pid=$(cat "$WORK/$name.pid")
  done
  tr '\0' '\n' <"/proc/$pid/cmdline" >"$WORK/$name.cmdline"
  tr '\0' '\n' <"/proc/$pid/environ" >"$WORK/$name.environ"
  STATUS=0
  wait "$job" || STATUS=$?
}

run_watched from-file configure 00:1A:2B:00:04:01 --user "$USER_NAME" --location "Hall D" \
  --password-file "$WORK/password" </dev/null
expect_status from-file 0
run_watched from-stdin configure 00:1A:2B:00:04:01 --user "$USER_NAME" --location "Hall E" \
  --password-stdin <"$WORK/password"
expect_status from-stdin 0
grep -qx -- "--password-file" "$WORK/from-file.cmdline" || fail "no command line was read"
run json search --json </dev/null
expect_status json 0

# Before it reads the password, fernwick turns core dumps off and makes its
# memory unreadable to the user's other processes, whatever limits it
# inherited (sudo, for one, hands down a hard core limit of 0, which hides
# whether the program lowers it): its own calls, traced, come before the read;
# /proc shows both while its search runs (a process that is not dumpable has
# its /proc files owned by root), and SIGABRT then leaves no core, where a
# process that did not turn them off leaves one when the limit allows it.
# Run as nobody, so that the owner tells; ASan is told to keep core dumps as
# they are, so that the calls traced are fernwick's.
require_tool strace strace
keep_dumps="${ASAN_OPTIONS:+$ASAN_OPTIONS:}disable_coredump=0"
# (LeakSanitizer cannot run under ptrace.)
ASAN_OPTIONS=$keep_dumps:detect_leaks=0 run_under traced strace -f -qq -o "$WORK/traced.strace" \
  -e trace=prlimit64,setrlimit,prctl,read -- \
  configure 00:1A:2B:00:04:01 --user "$USER_NAME" --location "Hall G" --password-stdin \
  <"$WORK/password"
expect_status traced 0
first_line_of_trace() {  # REGEX: the number of the first traced call that matches
  grep -n -m 1 -E "$1" "$WORK/traced.strace" | cut -d : -f 1
}
read_line=$(first_line_of_trace 'read\(0, ')
[ -n "$read_line" ] || fail "the trace shows no read of the password from stdin"
for call in 'RLIMIT_CORE, \{rlim_cur=0, rlim_max=0\}' 'prctl\(PR_SET_DUMPABLE, (0|SUID_DUMP_DISABLE)\)'; do
  line=$(first_line_of_trace "$call")
  [ -n "$line" ] && [ "$line" -lt "$read_line" ] ||
    fail "fernwick does not call ${call//\\/} before it reads the password"
done

mkdir "$WORK/cores"
chmod 777 "$WORK/cores"
chmod o+x "$WORK"
# as_nobody COMMAND... &: run in the background, its pid in $!; the
# background job is the subshell that the command replaces. Core dumps as far
# as this shell may allow them.
as_nobody() {
  cd "$WORK/cores"
  ulimit -c unlimited 2>/dev/null || ulimit -S -c "$(ulimit -H -c)"
  ASAN_OPTIONS=$keep_dumps exec setpriv --reuid 65534 --regid 65534 --clear-groups --pdeathsig KILL -- "$@"
}
as_nobody sleep 30 &
control=$!
sleep 0.2
kill -ABRT "$control"
wait "$control" 2>/dev/null || true
dumps_kept=$(find "$WORK/cores" -mindepth 1 | wc -l)
rm -f "$WORK/cores"/*

# held_without_core NAME READY COMMAND...: COMMAND as nobody, its output in
# NAME.out and NAME.err; once READY (a command) succeeds, the password may be
# held: then core dumps must be off and the process not dumpable, and SIGABRT
# must leave no core.
held_without_core() {
  local name=$1 ready=$2 pid ticks=0
  shift 2
  as_nobody "$@" <&0 >"$WORK/$name.out" 2>"$WORK/$name.err" &
  pid=$!
  until $ready; do
    ticks=$((ticks + 1))
    [ "$ticks" -lt "$START_BOUND_TICKS" ] || fail "$name: did not get as far as its search"
    sleep 0.05
  done
  grep -Eq '^Max core file size +0 +0 ' "/proc/$pid/limits" || fail "$name: core dumps are not off"
  [ "$(stat -c %u "/proc/$pid/status")" = 0 ] || fail "$name: the process is dumpable"
  kill -ABRT "$pid"
  wait "$pid" 2>/dev/null || true
  [ -z "$(find "$WORK/cores" -mindepth 1)" ] || fail "$name: left a core dump"
}

searching() { grep -q "^Searching" "$WORK/dump.out" 2>/dev/null; }
held_without_core dump searching \
  "$FERNWICK" configure 00:1A:2B:00:04:01 --user "$USER_NAME" --location "Hall F" \
  --password-stdin <"$WORK/password"

# The desktop program: its window is open once its search request (opcode 0)
# has reached the device, after those of the runs before.
if [ -n "${3:-}" ]; then
  searches_before=$(grep -c '^00' "$WORK/capture" || true)
  window_searched() { [ "$(grep -c '^00' "$WORK/capture" || true)" -gt "$searches_before" ]; }
  held_without_core window window_searched "$3" </dev/null
fi
[ "$dumps_kept" = 1 ] || echo "note: no core file in the working directory here (core limit $(ulimit -H -c), core_pattern $(cat /proc/sys/kernel/core_pattern)); the trace and /proc showed the rest" >&2

for file in "$WORK"/*.out "$WORK"/*.err "$WORK"/*.cmdline "$WORK"/*.environ "$WORK/capture"; do
  if grep -qiF -e "$PASSWORD" -e "$PASSWORD_HEX" "$file"; then
    fail "the password is in $(basename "$file")"
  fi
done

# text_at HEX OFFSET WIDTH: the text in that field of a captured datagram.
text_at() {
  local field=${1:$(($2 * 2)):$(($3 * 2))} text='' i
  for ((i = 0; i < ${#field}; i += 2)); do
    [ "${field:i:2}" != 00 ] || break
    text+=$(printf '%b' "\\x${field:i:2}")
  done
  printf '%s' "$text"
}

# What went out in its place: each configure request (opcode 2) carries the
# digest over its own nonce and user name.
requests=0
while read -r datagram; do
  [ "${datagram:0:2}" = 02 ] || continue
  requests=$((requests + 1))
  nonce=$(text_at "$datagram" 180 33)
  user=$(text_at "$datagram" 114 33)
  [ "$user" = "$USER_NAME" ] || fail "configure request $requests names the user '$user'"
  digest=$(printf '%s:%s:%s' "$nonce" "$user" "$PASSWORD" | md5sum | cut -d ' ' -f 1)
  [ "$(text_at "$datagram" 147 33)" = "$digest" ] ||
    fail "configure request $requests does not carry MD5(nonce:user:password)"
done <"$WORK/capture"
[ "$requests" = 3 ] || fail "captured $requests configure requests, expected 3"
