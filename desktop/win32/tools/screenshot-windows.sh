#!/usr/bin/env bash
# Screenshots of fernwick-locator.exe's windows under Wine as a user meets
# them: the main window after its opening search has found the simulated
# example devices, the device selection and the configuration dialog of
# Configure, and the About box from the system menu. Everything runs inside
# a private network namespace (root), on a virtual X display of its own, with
# a wineserver of its own; Wine draws the title bars itself.
#
#   desktop/win32/tools/screenshot-windows.sh WIN32_BUILD_DIR DEVSIM OUT_DIR
#
# WIN32_BUILD_DIR (cmake --preset win32) needs the target
# fernwick-window-tour; DEVSIM is a Linux build's fernwick-devsim.
set -euo pipefail
[ $# -eq 3 ] || {
  echo "usage: $0 WIN32_BUILD_DIR DEVSIM OUT_DIR" >&2
  exit 2
}
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath "$1")
devsim=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")

"$root/scripts/with-simulated-devices.sh" "$devsim" -- \
  "$root/tests/desktop/win32/with-xvfb.sh" \
  "$root/tests/support/wine-sandbox.sh" --prefix "$build/wine-prefix" --display {DISPLAY} -- \
  "$build/desktop/win32/tools/fernwick-window-tour.exe" "$build/desktop/fernwick-locator.exe" "$out"

# The tour writes BMP files; PNG, as the other screenshots, needs only zlib.
for bmp in "$out"/*.bmp; do
  python3 - "$bmp" "${bmp%.bmp}.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
offset, = struct.unpack_from("<I", data, 10)
width, height = struct.unpack_from("<ii", data, 18)
stride = (width * 3 + 3) & ~3
rows = []
for y in range(height - 1, -1, -1):  # bottom-up, BGR
    row = data[offset + y * stride: offset + y * stride + width * 3]
    rows.append(b"\0" + b"".join(row[x:x + 3][::-1] for x in range(0, width * 3, 3)))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
with open(sys.argv[2], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
PY
  rm "$bmp"
done
ls "$out"
