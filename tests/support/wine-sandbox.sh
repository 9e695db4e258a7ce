#!/usr/bin/env bash
# Runs a Windows program under Wine with a wineserver of its own, never on the
# host's network: the cross build's CMAKE_CROSSCOMPILING_EMULATOR.
#
#   wine-sandbox.sh --prefix DIR [--raw-output] [--display DISPLAY] [--] PROGRAM.exe [ARG...]
#   wine-sandbox.sh --prefix DIR [--display DISPLAY] --host-command [--] COMMAND [ARG...]
#
# --host-command runs a Linux COMMAND in that sandbox instead, with the Wine
# session started and FERNWICK_WINE naming the wine loader, so that it can
# start several Windows programs under the one wineserver (a measurement).
#
# Wine's sockets live in the wineserver's network namespace, not the
# program's, and a program reaches any wineserver of the same prefix and the
# same /tmp/.wine-$UID. So every run here
#  - stays in the network namespace it was started in only when that is one
#    of netns-sandbox.sh (lo alone, or lo and the veth pair v0/v1, with
#    the links lan0/lan1 of netns-segment.sh); anywhere
#    else it makes a private one with only lo up, where nothing can be sent;
#  - gets a mount namespace with a private tmpfs over /tmp/.wine-$UID, so its
#    wineserver is started here, in this network namespace, and is seen by
#    no other run;
#  - runs on the prepared prefix DIR mounted as an overlay with its writes in
#    that tmpfs, so that parallel runs share no registry and leave DIR as it
#    was; DIR itself is made on first use, inside such a sandbox too;
#  - is the first process of a private PID namespace, so the wineserver and
#    Wine's services die with it, however it ends;
#  - leaves nothing in the host's /tmp but /tmp/.wine-$UID, made once as
#    Wine makes it.
# The Wine session is started before the program with its output in a file
# of the private tmpfs (shown if it fails), so that Wine's background
# services never hold the caller's pipes.
# The program's stdout and stderr come with CR LF turned into LF, as the
# tests compare them, unless --raw-output. Wine gets no X display (so no
# window of a test can open on the user's desktop) unless --display names
# one, such as an Xvfb of the caller's; the prefix is always made without. Exits with the program's status;
# 77 (a skip) without the rights to make namespaces, or 1 with
# FERNWICK_REQUIRE_SANDBOX set.
set -euo pipefail

prefix=
raw=0
display=
inside=0
host=0
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) prefix="$2"; shift 2 ;;
    --raw-output) raw=1; shift ;;
    --display) display="$2"; shift 2 ;;
    --inside) inside=1; shift ;;  # the second stage, below
    --host-command) host=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ -n "$prefix" ] && [ $# -gt 0 ] || {
  echo "usage: $0 --prefix DIR [--raw-output] [--display DISPLAY] [--] PROGRAM.exe [ARG...]" >&2
  exit 2
}
prefix=$(realpath -m "$prefix")  # Wine takes only an absolute WINEPREFIX

# The interfaces of this network namespace, from netlink, which answers for
# it (/sys/class/net may not).
interfaces() {
  ip -br link show | awk '{ sub(/@.*/, "", $1); print $1 }' | sort | tr '\n' ' '
}
is_sandbox() {  # lo alone, or lo and netns-sandbox.sh's veth pair, with netns-segment.sh's links
  [ "$1" = "lo " ] || [ "$1" = "lo v0 v1 " ] || [ "$1" = "lan0 lan1 lo v0 v1 " ]
}

if [ "$inside" = 0 ]; then
  if ! reason=$(unshare --net --mount --pid --fork --mount-proc true 2>&1); then
    reason=${reason:-unshare failed}
    if [ -n "${FERNWICK_REQUIRE_SANDBOX:-}" ]; then
      echo "FAILED: cannot create the namespaces for Wine ($reason), and FERNWICK_REQUIRE_SANDBOX is set" >&2
      exit 1
    fi
    echo "SKIP: cannot create the namespaces for Wine ($reason); not running Wine" >&2
    exit 77
  fi
  net=(--net)
  if is_sandbox "$(interfaces)"; then
    net=()  # a sandbox already: the program's tests need its network
  fi
  # Debian's Wine keeps its server sockets in a folder of the host's /tmp
  # named in the prefix (below), which the prefix's creation makes and each
  # run covers with a tmpfs of its own. Every run of the prefix holds this
  # lock shared for as long as any process of its sandbox lives; the last to
  # end removes the folder. Not while another run has its tmpfs there: an
  # unlinked mount point is unmounted in every namespace.
  mkdir -p "$(dirname "$prefix")"
  exec 8>"$prefix.runs"
  flock -s 8
  status=0
  # setarch -R: every process of the sandbox lays out its memory without
  # randomisation. Wine maps the shared user data at a fixed address, and a
  # randomised layout has now and then held that address already ("failed to
  # map the shared user data: c0000018"), so that a program or the session
  # died before it began. setpriv --pdeathsig: the sandbox dies with this
  # script, however it ends.
  setpriv --pdeathsig KILL -- \
    unshare "${net[@]}" --mount --propagation private --pid --fork --kill-child --mount-proc \
    setarch "$(uname -m)" -R "$0" --inside --prefix "$prefix" $([ "$raw" = 1 ] && echo --raw-output) --display "$display" \
    $([ "$host" = 1 ] && echo --host-command) -- "$@" || status=$?
  if flock -n -x 8; then
    wine_tmp=$(cat "$prefix/wineserver" 2>/dev/null || true)
    if [[ $wine_tmp =~ ^wine-[A-Za-z0-9]+$ ]]; then
      rm -rf "/tmp/$wine_tmp"
    fi
  fi
  exit "$status"
fi

# Inside: the first process of the new PID namespace, where a fresh network
# namespace (from --net) has lo down. Wine never starts anywhere else.
seen=$(interfaces)
if [ $$ != 1 ] || ! is_sandbox "$seen"; then
  echo "wine-sandbox.sh: refusing to start Wine: not in a namespace of its own or of netns-sandbox.sh (interfaces here: $seen)" >&2
  exit 1
fi
ip link set lo up

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver64 || echo /usr/lib/wine/wineserver64)
[ -x "$wine" ] && [ -x "$wineserver" ] || {
  echo "wine-sandbox.sh: no wine64 (install it with scripts/install-deps.sh --windows)" >&2
  exit 1
}
export WINEDEBUG=-all
# Wine takes the arguments' and file names' code page from the Unix locale,
# and the ANSI code page from its language: the caller's locale when it is a
# UTF-8 one that this system has (a test of another ANSI code page chooses
# one), else C.UTF-8, whatever the caller's is (a minimal install or a
# container has none).
if [ "$(LC_ALL=${LC_ALL:-${LC_CTYPE:-${LANG:-C}}} locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi
# No Mono or Gecko installer asking at prefix creation: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

server_dir=/tmp/.wine-$(id -u)
# The mount point, made as Wine makes it (a wineserver refuses a directory
# that others can enter), for a Wine used outside these tests later.
[ -d "$server_dir" ] || mkdir -m 0700 "$server_dir"
mount -t tmpfs -o mode=0700 tmpfs "$server_dir"

# The prepared prefix: made once, by the first run that finds none (or one
# prepared otherwise, by an earlier version of this script), while the others
# wait on the lock. The marker says whether the fonts were there, so that
# installing them later makes the prefix again.
prepared=wineboot
[ ! -d /usr/share/wine/fonts ] || prepared="wineboot, fonts-wine"
exec 9>"$prefix.lock"
flock 9
if [ "$(cat "$prefix/.fernwick-ready" 2>/dev/null)" != "$prepared" ]; then
  rm -rf "$prefix"
  if ! WINEPREFIX=$prefix "$wine" wineboot --init >"$server_dir/wineboot.log" 2>&1 </dev/null; then
    echo "wine-sandbox.sh: cannot make the Wine prefix $prefix:" >&2
    cat "$server_dir/wineboot.log" >&2
    exit 1
  fi
  WINEPREFIX=$prefix "$wineserver" -w
  # Debian's Wine 8 does not look for its own fonts where fonts-wine puts
  # them, and without them draws "MS Sans Serif" with a wider host font
  # (base units 7x13, not the 6x13 of Windows at 96 dpi): in the prefix's
  # Fonts folder it finds them, as Windows has them.
  if [ -d /usr/share/wine/fonts ]; then
    ln -s /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
  fi
  echo "$prepared" >"$prefix/.fernwick-ready"
fi
flock -u 9
exec 9>&-

mkdir "$server_dir/upper" "$server_dir/work" "$server_dir/prefix"
mount -t overlay overlay \
  -o "lowerdir=$prefix,upperdir=$server_dir/upper,workdir=$server_dir/work" "$server_dir/prefix"
export WINEPREFIX=$server_dir/prefix
[ -z "$display" ] || export DISPLAY=$display

# Debian's Wine keeps the server's socket not in /tmp/.wine-$UID but in the
# folder of /tmp that the prefix names, beside the sockets of every other run
# of that prefix: a tmpfs of this run's own there too, so that no run meets
# another's server, nor leaves its socket behind. The folder itself goes
# with the prefix's last run (above).
wine_tmp=$(cat "$prefix/wineserver" 2>/dev/null || true)
if [[ $wine_tmp =~ ^wine-[A-Za-z0-9]+$ ]]; then
  mkdir -p -m 0700 "/tmp/$wine_tmp"
  mount -t tmpfs -o mode=0700 tmpfs "/tmp/$wine_tmp"
fi

# The session, with Wine's own errors in its log, which WINEDEBUG=-all keeps
# out of the program's output. Under load a session has failed to start now
# and then (some one run in a thousand) with nothing to say: its server and
# services are ended and it is started once more before the run gives up.
start_session() {
  WINEDEBUG=err+all "$wine" wineboot >"$server_dir/session.log" 2>&1 </dev/null
}
if ! start_session; then
  first=$(cat "$server_dir/session.log")
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  [ -z "${FERNWICK_WINE_RETRY_LOG:-}" ] ||
    printf 'wine-sandbox.sh: %s: the session started again after: %s\n' "$*" "$first" >>"$FERNWICK_WINE_RETRY_LOG"
  if ! start_session; then
    echo "wine-sandbox.sh: the Wine session did not start, twice:" >&2
    printf '%s\n' "$first" >&2
    cat "$server_dir/session.log" >&2
    exit 1
  fi
fi

status=0
if [ "$host" = 1 ]; then
  FERNWICK_WINE=$wine "$@" || status=$?
elif [ "$raw" = 1 ]; then
  "$wine" "$@" || status=$?
else
  # stderr through one sed back to stderr, stdout (by fd 3) through another.
  { "$wine" "$@" 2>&1 1>&3 3>&- | sed 's/\r$//' >&2 3>&-; } 3>&1 | sed 's/\r$//' || status=$?
fi
exit "$status"
