#!/usr/bin/env bash
# fernwick-locator started with no display to show its window on: one line on
# stderr, nothing on stdout, status 1, and no abort inside Qt. Runs inside the
# test sandbox: a locator that did open would search at once.
set -uo pipefail
locator=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$locator" >"$out" 2>"$err"
status=$?
expected="fernwick-locator: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset); from a terminal, the fernwick command line searches and configures the same way (fernwick --help)"
fail() { echo "FAILED: $*" >&2; exit 1; }
[ "$status" = 1 ] || fail "exit status $status, expected 1"
[ ! -s "$out" ] || fail "stdout: $(cat "$out")"
[ "$(cat "$err")" = "$expected" ] || fail "stderr: $(cat "$err")"
echo "no display: one line and status 1"
