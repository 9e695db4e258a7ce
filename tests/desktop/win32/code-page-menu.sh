#!/usr/bin/env bash
# The Win32 window's "Code page" submenu under Wine, against fernwick-devsim
# playing devices-cyrillic.json in Windows-1251:
#
#   netns-sandbox.sh --devices 1 -- with-xvfb.sh \
#     bash code-page-menu.sh DEVSIM TESTS WINE_RUN...
#
# WINE_RUN is wine-sandbox.sh with its options, the display among them. The
# tests work the window; this script then checks the configure request the
# device heard.
source "$(dirname "$0")/../../e2e/lib.sh" "" "$1"
tests=$2
shift 2
require_sandbox routed
DEVICE_FILE=$E2E/devices-cyrillic.json
start_devsim --code-page 1251 --capture "$WORK/capture.hex"

"$@" "$tests" || fail "the window did not choose, keep and follow the code page as it should"
# The one configuration's location went out in 1251 bytes and a NUL, at byte 74.
[ "$(grep -c '^02' "$WORK/capture.hex")" = 1 ] || fail "not one configure request"
request=$(grep '^02' "$WORK/capture.hex")
[ "${request:148:34}" = "d6e5f520322c20f3f7e0f1f2eeea203300" ] ||
  fail "the location did not go out in 1251: ${request:148:34}"
