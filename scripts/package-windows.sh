#!/usr/bin/env bash
# Builds the ZIP a Windows user takes, fernwick-<version>-windows-x64.zip,
# from the win32-release build, and inspects it without running a program of
# it: exactly the two programs and README.txt, the programs Windows
# executables that need no DLL of MinGW's, the text with Windows line ends.
# Given a code signing certificate, both programs are signed with
# Authenticode (scripts/sign-windows.sh) before they go in, and the ZIP must
# hold them as signed; --timestamp URL has the signatures timestamped by that
# time stamping authority (see scripts/sign-windows.sh).
#
#   scripts/package-windows.sh [--certificate FILE.pfx --password-file FILE [--ca FILE]
#                               [--timestamp URL [--timestamp-ca FILE]]]
#                                     then: build/win32-release/fernwick-*-windows-x64.zip
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [--certificate FILE.pfx --password-file FILE [--ca FILE]" \
    "[--timestamp URL [--timestamp-ca FILE]]]" >&2
  exit 2
}
certificate='' password_file='' ca=() timestamp=()
while [ $# -gt 0 ]; do
  case "$1" in
    --certificate) [ $# -ge 2 ] || usage; certificate=$(realpath "$2"); shift 2 ;;
    --password-file) [ $# -ge 2 ] || usage; password_file=$(realpath "$2"); shift 2 ;;
    --ca) [ $# -ge 2 ] || usage; ca=(--ca "$(realpath "$2")"); shift 2 ;;
    --timestamp) [ $# -ge 2 ] || usage; timestamp+=(--timestamp "$2"); shift 2 ;;
    --timestamp-ca) [ $# -ge 2 ] || usage; timestamp+=(--timestamp-ca "$(realpath "$2")"); shift 2 ;;
    *) usage ;;
  esac
done
if { [ -n "$certificate" ] && [ -z "$password_file" ]; } || { [ -z "$certificate" ] && [ -n "$password_file" ]; }; then
  echo "package-windows: --certificate and --password-file go together" >&2
  usage
fi
if { [ ${#ca[@]} -gt 0 ] || [ ${#timestamp[@]} -gt 0 ]; } && [ -z "$certificate" ]; then
  echo "package-windows: --ca and --timestamp go with --certificate" >&2
  usage
fi

build=build/win32-release
programs=("$build/desktop/fernwick-locator.exe" "$build/cli/fernwick.exe")
cmake --preset win32-release
# Linked anew, so that a program signed by an earlier run never goes into a
# ZIP that is not to be signed.
rm -f "${programs[@]}"
cmake --build --preset win32-release -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ -n "$certificate" ]; then
  scripts/sign-windows.sh --certificate "$certificate" --password-file "$password_file" "${ca[@]}" "${timestamp[@]}" \
    "${programs[@]}"
else
  echo "package-windows: the programs are not signed: no --certificate given"
fi
rm -f "$build"/fernwick-*-windows-x64.zip
(cd "$build" && cpack -G ZIP)

/usr/bin/python3 - "$build"/fernwick-*-windows-x64.zip "${programs[@]}" <<'PY'
import os, re, sys, zipfile

path = sys.argv[1]
built = {os.path.basename(program): program for program in sys.argv[2:]}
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
            # Signed or not, the program as built: nothing changed it on its way in.
            with open(built[os.path.basename(name)], "rb") as program:
                if program.read() != data:
                    failures.append(f"{name} is not the program as built (and signed)")
        elif name.endswith("README.txt"):
            if b"\n" in data.replace(b"\r\n", b""):
                failures.append(f"{name} has a line end that is not CR LF")
for failure in failures:
    print(f"package-windows: FAILED: {failure}", file=sys.stderr)
if failures:
    sys.exit(1)
print(f"package-windows: {path} holds the two programs and README.txt")
PY
