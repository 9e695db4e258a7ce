#!/usr/bin/env bash
# Try fernwick-locator without any Fernwick hardware: three simulated devices
# (sim/examples/three-devices.json) answer it inside a private network
# namespace, so neither the locator's broadcasts nor the simulator's replies
# ever reach your network. Needs root for the namespace; the window itself
# runs as the user who called sudo.
#
#   sudo --preserve-env=DISPLAY,XAUTHORITY scripts/try-desktop.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/release; the script configures it when needed
# and builds fernwick-locator and fernwick-devsim first. The window opens with
# a search that finds the three devices: two Fernwick 198 gateways and one
# older device reported as incompatible. Press Configure, pick a gateway and
# give its account:
#   00:1A:2B:00:01:01 (Hall A)        user admin,   password hall-a
#   00:1A:2B:00:01:02 (Halle B, Süd)  user service, password hall-b
#                                     (asks for one more round with a new nonce)
# The simulator's log on the terminal shows what the devices received. It
# stops when you close the locator.
#
# The display: the window reaches your X server through its UNIX socket in
# /tmp/.X11-unix, which a network namespace does not cut off; DISPLAY and
# XAUTHORITY must survive sudo (as above; XAUTHORITY defaults to the invoking
# user's ~/.Xauthority). On Wayland, the Xwayland DISPLAY serves the same way.
# A display reached over TCP (ssh -X, DISPLAY=localhost:10.0) cannot be
# reached from inside the namespace. Without a usable display, either look at
# screenshots of the same run, taken on a virtual display (xvfb-run; the
# build needs the tests, as the dev preset has them):
#   sudo desktop/qt/tools/screenshot-windows.sh build/dev /tmp/fernwick-shots
# or try the command line front end against the same devices:
#   sudo scripts/with-simulated-devices.sh build/release/sim/fernwick-devsim \
#     -- build/release/cli/fernwick search
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/release}")

if [ "$(id -u)" -ne 0 ]; then
  echo "try-desktop: the private network namespace needs root; run it through sudo:" >&2
  echo "  sudo --preserve-env=DISPLAY,XAUTHORITY $0 ${1:-}" >&2
  exit 1
fi
case "${DISPLAY:-}" in
  :* | unix:*) ;;
  "")
    echo "try-desktop: no DISPLAY; see the header of $0 for running without one" >&2
    exit 1
    ;;
  *)
    echo "try-desktop: DISPLAY=$DISPLAY is reached over TCP, which the private network" \
      "namespace cannot reach; see the header of $0 for running without it" >&2
    exit 1
    ;;
esac
if [ -z "${XAUTHORITY:-}" ] && [ -n "${SUDO_USER:-}" ]; then
  home=$(getent passwd "$SUDO_USER" | cut -d: -f6)
  [ -f "$home/.Xauthority" ] && export XAUTHORITY="$home/.Xauthority"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j"$(nproc)" --target fernwick-locator fernwick-devsim

# Only the namespace needs root: the window runs as the user who called sudo.
as_user=()
if [ -n "${SUDO_UID:-}" ] && [ "$SUDO_UID" != 0 ]; then
  as_user=(setpriv --reuid="$SUDO_UID" --regid="$SUDO_GID" --init-groups
    env HOME="$(getent passwd "$SUDO_UID" | cut -d: -f6)")
  if [ -d "/run/user/$SUDO_UID" ]; then
    as_user+=(XDG_RUNTIME_DIR="/run/user/$SUDO_UID")
  fi
fi

exec "$root/scripts/with-simulated-devices.sh" "$build/sim/fernwick-devsim" -- \
  "${as_user[@]}" env QT_QPA_PLATFORM=xcb "$build/desktop/fernwick-locator"
