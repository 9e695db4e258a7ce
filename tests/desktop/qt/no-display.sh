#!/usr/bin/env bash
# fernwick-locator started with no display to show its window on: one line on
# stderr, nothing on stdout, status 1, and no abort inside Qt; or with a wrong
# argument, its refusal and status 2. Runs inside the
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

# A wrong argument is said first, before the display is looked for, with
# status 2; a right one goes on to the same check.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$locator" --code-page 65001 >"$out" 2>"$err"
status=$?
[ "$status" = 2 ] || fail "--code-page 65001: exit status $status, expected 2"
[ "$(head -n 1 "$err")" = "--code-page takes 874 or 1250 to 1258, the single-byte Windows code pages." ] ||
  fail "--code-page 65001: stderr: $(cat "$err")"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$locator" --code-page 1251 >"$out" 2>"$err"
status=$?
[ "$status" = 1 ] && [ "$(cat "$err")" = "$expected" ] || fail "--code-page 1251: status $status, stderr: $(cat "$err")"
echo "no display: one line and status 1; a wrong argument: its line and status 2"
