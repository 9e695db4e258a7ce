#!/usr/bin/env bash
# fernwick-locator.exe under Wine against the Linux fernwick-devsim playing
# the end-to-end scenarios' devices (tests/e2e/devices.json), in one private
# network namespace with a private X display:
#
#   netns-sandbox.sh --devices 4 -- with-xvfb.sh \
#     bash locator-exe-end-to-end.sh DEVSIM DRIVER LOCATOR_EXE WINE_RUN...
#
# WINE_RUN is wine-sandbox.sh with its options, the display among them.
#
# The driver works the program's windows and checks its transcript; this
# script then checks that the device took the location typed.
source "$(dirname "$0")/../../e2e/lib.sh" "" "$1"
driver=$2 locator=$3
shift 3
require_sandbox routed
start_devsim --state-file "$WORK/state.json"

"$@" "$driver" "$locator" || fail "the program did not search, list and configure as it should"
grep -qF '"location": "Halle Süd"' "$WORK/state.json" ||
  fail "the device did not take the location typed into the configuration dialog"
