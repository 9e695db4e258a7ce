#!/usr/bin/env bash
# Two overlapping runs of Wine on an X display, each through netns-sandbox.sh,
# with-xvfb.sh and wine-sandbox.sh, on a prefix that the first run makes:
#
#   overlapping-sandboxes.sh NETNS_SANDBOX WITH_XVFB WINE_SANDBOX
#
# Each run reaches its display's socket by its path from Wine's sandbox, the
# first also after the second has ended, and the two sockets are not one.
# Afterwards the host's /tmp has no new lock file of an X server nor the
# prefix's server folder, and /tmp/.X11-unix is as it was.
set -euo pipefail

if [ "${1:-}" = --run ]; then
  # NAME WORK [WAIT-FOR]: one run, inside its sandboxes.
  name=$2 work=$3 wait_for=${4:-}
  socket=/tmp/.X11-unix/X${DISPLAY#:}
  # The X connection set-up, by the socket's path (not the abstract socket
  # that the network namespace keeps for itself): status 1 is success.
  reach() {
    /usr/bin/python3 -c '
import socket, struct, sys
x = socket.socket(socket.AF_UNIX)
x.connect(sys.argv[1])
x.sendall(struct.pack("<cxHHHHxx", b"l", 11, 0, 0, 0))
sys.exit(0 if x.recv(1) == b"\x01" else 1)' "$socket" || {
      echo "FAIL: run $name: no X server answers at $socket ($1)" >&2
      exit 1
    }
  }
  reach "started"
  stat -c %d:%i "$socket" >"$work/$name.socket"
  touch "$work/$name.up"
  if [ -n "$wait_for" ]; then
    until [ -e "$work/$wait_for.done" ]; do sleep 0.1; done
    reach "after run $wait_for ended"
    [ "$(stat -c %d:%i "$socket")" = "$(cat "$work/$name.socket")" ] ||
      { echo "FAIL: run $name: its display's socket was replaced" >&2; exit 1; }
  fi
  exit 0
fi

netns=$1 xvfb=$2 wine=$3
# In the build's folder: /tmp is what is watched.
work=$(mktemp -d -p "$PWD" overlapping-sandboxes.XXXXXX)
trap 'rm -rf "$work"' EXIT
# What an X server could leave: its socket or its lock file.
listing() { ls -A /tmp/.X11-unix; ls -d /tmp/.X*-lock 2>/dev/null || true; }
before=$(listing)

run() {  # NAME [WAIT-FOR]
  "$netns" --no-route -- "$xvfb" "$wine" --prefix "$work/prefix" --display "{DISPLAY}" --host-command -- \
    bash "$0" --run "$1" "$work" "${2:-}"
}
run first second &
first=$!
until [ -e "$work/first.up" ]; do
  kill -0 "$first" 2>/dev/null || { wait "$first" || exit $?; echo "FAIL: the first run ended early" >&2; exit 1; }
  sleep 0.1
done
status=0
run second || status=$?
touch "$work/second.done"
wait "$first" || status=$?
[ "$status" = 0 ] || exit "$status"

[ "$(cat "$work/first.socket")" != "$(cat "$work/second.socket")" ] ||
  { echo "FAIL: both runs reached the one socket $(cat "$work/first.socket")" >&2; exit 1; }
after=$(listing)
[ "$after" = "$before" ] ||
  { printf 'FAIL: the X servers left on the host:\n%s\n' "$(diff <(echo "$before") <(echo "$after"))" >&2; exit 1; }
server_folder=/tmp/$(cat "$work/prefix/wineserver")
[ ! -e "$server_folder" ] || { echo "FAIL: Wine's server folder $server_folder is left" >&2; exit 1; }
echo "two overlapping runs each reached a display of their own and left nothing in /tmp"
