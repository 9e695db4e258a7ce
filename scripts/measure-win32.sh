#!/usr/bin/env bash
# Measurements of the Windows desktop program, fernwick-locator.exe, in the
# release cross build (cmake --preset win32-release, stripped):
#
#   (a) its size, stripped, beside a minimal Win32 dialog program
#       (bench/programs/MinimalWin32Dialog.cpp: Winsock 1.1, one dialog with
#       one button from an in-memory template, one datagram in WM_INITDIALOG);
#   (b) start to search datagram on the wire under Wine, for both, in one run
#       under one wineserver (started and warmed up first), one run of each
#       in turn, on a private X display, inside a private network namespace;
#   (c) the main window's tick with a new device's answer pending, with 0, 50
#       and 1000 devices listed, and whole searches of 1000 devices, at once
#       and 21 before each tick, on a scripted endpoint under the same
#       wineserver (bench/window/Win32WindowBench.cpp).
#
#   scripts/measure-win32.sh          31 runs each, the first round a warm-up
#   RUNS=101 scripts/measure-win32.sh
#
# "On the wire" is the moment the datagram reaches a socket bound to port
# 9999 in the namespace (bench/programs/FirstDatagram.cpp, from the Linux
# release build); the clock starts just before `wine PROGRAM.exe` is spawned,
# so both figures include Wine's loader. Needs root for the namespaces, and
# the MinGW-w64 toolchain and Wine (scripts/install-deps.sh --windows). Not
# run in CI: the figures depend on the machine. The summary also goes to
# build/win32-release/measure-win32.txt.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  cd "$(dirname "$0")/.."
  cmake --preset release -DFERNWICK_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build build/release -j "$(nproc)" --target fernwick-first-datagram
  cmake --preset win32-release -DFERNWICK_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build build/win32-release -j "$(nproc)" --target fernwick-locator fernwick-minimal-win32-dialog \
    fernwick-win32-window-bench
  win32=$PWD/build/win32-release
  exec tests/support/netns-sandbox.sh -- tests/desktop/win32/with-xvfb.sh \
    tests/support/wine-sandbox.sh --prefix "$win32/wine-prefix" --display {DISPLAY} --host-command -- \
    bash "$0" --inside "$PWD/build/release" "$win32"
fi

linux=$2 win32=$3
RUNS=${RUNS:-31}
# The wineserver is left to finish with a killed program before the next starts.
SETTLE=0.5
LISTENER=$linux/bench/programs/fernwick-first-datagram
LOCATOR=$win32/desktop/fernwick-locator.exe
DIALOG=$win32/bench/programs/fernwick-minimal-win32-dialog.exe
WINDOW_BENCH=$win32/bench/window/fernwick-win32-window-bench.exe
SUMMARY=$win32/measure-win32.txt
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

say() { echo "$*" | tee -a "$SUMMARY"; }

# interleaved NAME PROGRAM.exe NAME PROGRAM.exe: RUNS rounds of one run of
# each, in turn, so that both meet the same load of the machine; the first
# round is a warm-up and dropped. NAME.ms holds the milliseconds, sorted.
interleaved() {
  local round
  for round in $(seq "$RUNS"); do
    "$LISTENER" 1 "$FERNWICK_WINE" "$2" >>"$WORK/$1.runs"
    sleep "$SETTLE"
    "$LISTENER" 1 "$FERNWICK_WINE" "$4" >>"$WORK/$3.runs"
    sleep "$SETTLE"
  done
  for name in "$1" "$3"; do
    ! grep -q timeout "$WORK/$name.runs" || { echo "$name: no datagram within 10 s" >&2; exit 1; }
    tail -n +2 "$WORK/$name.runs" | sort -g >"$WORK/$name.ms"
  done
}
source "$(dirname "$0")/figures.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

: >"$SUMMARY"
say "Windows program measurements, $(date -u +%Y-%m-%dT%H:%MZ), $(uname -r), $(nproc) CPUs, $("$FERNWICK_WINE" --version)"
locator_bytes=$(stat -c %s "$LOCATOR")
dialog_bytes=$(stat -c %s "$DIALOG")
say ""
say "Size, stripped (static, no DLL beside it):"
say "  fernwick-locator.exe:       $locator_bytes bytes"
say "  minimal Win32 dialog:       $dialog_bytes bytes"

# The wineserver and Wine's services are up (wine-sandbox.sh); the warm-up
# round loads the programs' DLLs into the page cache.
interleaved dialog "$DIALOG" locator "$LOCATOR"
say ""
say "Start to datagram on the wire, under Wine:"
say "  minimal Win32 dialog:       $(distribution "$WORK/dialog.ms" ms)"
say "  fernwick-locator.exe:       $(distribution "$WORK/locator.ms" ms)"
say "  fernwick-locator / dialog, medians: $(ratio "$(quantile "$WORK/locator.ms" 0.5)" "$(quantile "$WORK/dialog.ms" 0.5)")x"

# The console program's lines end with CR LF under Wine.
window_bench() { "$FERNWICK_WINE" "$WINDOW_BENCH" "$@" 2>/dev/null | tr -d '\r' | sed 's/^/  /' | tee -a "$SUMMARY"; }
say ""
say "The main window's tick with a new device's answer pending, and with its paint (microseconds):"
window_bench ticks 100
say "Whole searches of 1000 devices, at once and 21 before each tick (the longest tick in ms):"
window_bench search 1000 0
window_bench search 1000 21
