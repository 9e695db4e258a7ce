#!/usr/bin/env bash
# fernwick-locator refuses a command line it cannot take before anything
# opens: the refusal and the usage on stderr, nothing on stdout, status 2.
# Runs inside the test sandbox: a locator that did open would search at once.
set -uo pipefail
locator=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
usage="Usage: fernwick-locator [--interface NAME]... [--all-interfaces] [--code-page N]"
fail() { echo "FAILED: $*" >&2; exit 1; }

refused() {  # WHY ARG...
  local why=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$locator" "$@" >"$out" 2>"$err"
  local status=$?
  [ "$status" = 2 ] || fail "$*: exit status $status, expected 2"
  [ ! -s "$out" ] || fail "$*: stdout: $(cat "$out")"
  [ "$(cat "$err")" = "$why"$'\n'"$usage" ] || fail "$*: stderr: $(cat "$err")"
}

refused "--interface needs the name of an interface." --interface
refused "--interface and --all-interfaces exclude each other." --all-interfaces --interface lan0
refused "Unknown argument: -platform." -platform offscreen
echo "refused command lines: the reason, the usage and status 2"
