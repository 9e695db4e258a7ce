#!/usr/bin/env bash
# Builds the ZIP a Windows user takes, fernwick-<version>-windows-x64.zip,
# from the win32-release build, and inspects it without running a program of
# it: exactly the two programs and README.txt, the programs Windows
# executables that need no DLL of MinGW's, the text with Windows line ends.
#
#   scripts/package-windows.sh        then: build/win32-release/fernwick-*-windows-x64.zip
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset win32-release
cmake --build --preset win32-release -j "$(nproc)"
rm -f build/win32-release/fernwick-*-windows-x64.zip
(cd build/win32-release && cpack -G ZIP)

/usr/bin/python3 - build/win32-release/fernwick-*-windows-x64.zip <<'PY'
import re, sys, zipfile

path = sys.argv[1]
failures = []
with zipfile.ZipFile(path) as archive:
    names = {re.sub(r"^[^/]*/", "", name) for name in archive.namelist() if not name.endswith("/")}
    expected = {"fernwick-locator.exe", "fernwick.exe", "README.txt"}
    if names != expected:
        failures.append(f"the ZIP holds {sorted(names)}, not {sorted(expected)}")
    for name in archive.namelist():
        data = archive.read(name)
        if name.endswith(".exe"):
            if not data.startswith(b"MZ"):
                failures.append(f"{name} is no Windows executable")
            for dll in (b"libstdc++-6.dll", b"libgcc_s_seh-1.dll", b"libwinpthread-1.dll"):
                if dll in data:
                    failures.append(f"{name} needs {dll.decode()}: it is not linked statically")
        elif name.endswith("README.txt"):
            if b"\n" in data.replace(b"\r\n", b""):
                failures.append(f"{name} has a line end that is not CR LF")
for failure in failures:
    print(f"package-windows: FAILED: {failure}", file=sys.stderr)
if failures:
    sys.exit(1)
print(f"package-windows: {path} holds the two programs and README.txt")
PY
