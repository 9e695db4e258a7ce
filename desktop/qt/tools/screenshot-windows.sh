#!/usr/bin/env bash
# Screenshots of the program's windows as a user meets them: the main window
# after its opening search has found the simulated example devices, the device
# selection and the configuration dialog of Configure, and the About box.
# Everything runs inside a private network namespace (root), on a virtual X
# display of its own; without a window manager there are no title bars.
#
#   desktop/qt/tools/screenshot-windows.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR needs the targets fernwick-window-tour and fernwick-devsim. In a
# sanitizer build LeakSanitizer would fail the tour over what the X platform's
# D-Bus library keeps until exit, so leak checking is off for it.
set -euo pipefail
[ $# -eq 2 ] || {
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
}
tools=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")

"$tools/../../scripts/with-simulated-devices.sh" "$build/sim/fernwick-devsim" -- \
  xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
  env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$build/desktop/qt/tools/fernwick-window-tour" "$out"
