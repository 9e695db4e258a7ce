#!/usr/bin/env bash
# Runs COMMAND with an X display of its own for Wine's windows: a private
# Xvfb, listening on no TCP port, gone when COMMAND ends.
#
#   with-xvfb.sh COMMAND [ARG...]
#
# Every argument {DISPLAY} becomes the display's name (":N"), so that it can
# be handed on as wine-sandbox.sh --display {DISPLAY}; COMMAND finds it in
# DISPLAY too. Only inside a private network namespace (netns-sandbox.sh),
# where the X server's abstract socket is seen by nothing else.
#
# The file socket and the lock file would still be the host's: an X server in
# another PID namespace looks dead to Xvfb, which takes over its display and
# replaces its socket, even a desktop's :0. So the server runs in a mount
# namespace of its own, with a private tmpfs over /tmp/.X11-unix (which
# wine-sandbox.sh, made from this namespace, sees too) and no lock file:
# each run has a display that no other run can take or replace.
set -euo pipefail
private=0
if [ "${1:-}" = --private-mounts ]; then private=1; shift; fi  # the second stage, below
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

seen=$(ip -br link show | awk '{ sub(/@.*/, "", $1); print $1 }' | sort | tr '\n' ' ')
if [ "$seen" != "lo " ] && [ "$seen" != "lo v0 v1 " ] && [ "$seen" != "lan0 lan1 lo v0 v1 " ]; then
  echo "with-xvfb.sh: not inside a private network namespace (sees: $seen); run it through netns-sandbox.sh" >&2
  exit 1
fi
command -v Xvfb >/dev/null || { echo "with-xvfb.sh: needs Xvfb (Debian package xvfb)" >&2; exit 1; }

if [ "$private" = 0 ]; then
  exec unshare --mount --propagation private "$0" --private-mounts "$@"
fi
# The system makes /tmp/.X11-unix at boot; made as it does where it has not.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
# Every server here is :0 and compiles its keymap to server-0.xkm in this
# folder: a private one keeps servers starting side by side (ctest -j) from
# reading each other's.
[ ! -d /var/lib/xkb ] || mount -t tmpfs -o mode=0755 tmpfs /var/lib/xkb

work=$(mktemp -d)
Xvfb -displayfd 3 -nolock -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "with-xvfb.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
command=()
for arg in "$@"; do
  command+=("${arg//\{DISPLAY\}/$DISPLAY}")
done
status=0
"${command[@]}" || status=$?
exit "$status"
