#!/usr/bin/env bash
# Runs COMMAND with an X display of its own for Wine's windows: a private
# Xvfb, listening on no TCP port, gone when COMMAND ends.
#
#   with-xvfb.sh COMMAND [ARG...]
#
# Every argument {DISPLAY} becomes the display's name (":N"), so that it can
# be handed on as wine-sandbox.sh --display {DISPLAY}; COMMAND finds it in
# DISPLAY too. Only inside a private network namespace (netns-sandbox.sh),
# where the X server's socket is seen by nothing else.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

seen=$(ip -br link show | awk '{ sub(/@.*/, "", $1); print $1 }' | sort | tr '\n' ' ')
if [ "$seen" != "lo " ] && [ "$seen" != "lo v0 v1 " ] && [ "$seen" != "lan0 lan1 lo v0 v1 " ]; then
  echo "with-xvfb.sh: not inside a private network namespace (sees: $seen); run it through netns-sandbox.sh" >&2
  exit 1
fi
command -v Xvfb >/dev/null || { echo "with-xvfb.sh: needs Xvfb (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
# One X server starts at a time: servers starting side by side (ctest -j)
# trip over each other's compiled keymaps.
exec 8>/tmp/fernwick-xvfb.lock
flock 8
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" 8>&- &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "with-xvfb.sh: Xvfb did not start" >&2; exit 1; }
flock -u 8
exec 8>&-
export DISPLAY=:$(head -n1 "$work/display")
command=()
for arg in "$@"; do
  command+=("${arg//\{DISPLAY\}/$DISPLAY}")
done
status=0
"${command[@]}" || status=$?
exit "$status"
