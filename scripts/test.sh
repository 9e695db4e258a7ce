#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (FUZZ_SECONDS each, default 60; 0
# skips fuzzing) and one search under valgrind, then builds everything under
# AddressSanitizer and UndefinedBehaviorSanitizer with warnings as errors and
# runs every test. Before that it builds the Debian package and inspects it.
# Socket tests run in private network namespaces and need root; without it
# they are reported as skipped. Then, where the MinGW-w64 toolchain is
# installed (scripts/install-deps.sh --windows), the same for the Windows
# executables, under Wine, against this build's fernwick-devsim, and the ZIP
# for Windows users is built and inspected; FERNWICK_REQUIRE_WINDOWS (CI)
# makes a missing toolchain an error.
set -euo pipefail
cd "$(dirname "$0")/.."

# Through sudo, the builds go back to the user who asked for them, however
# this ends, so that the user's own commands (the release build of the run
# command) go on building in them.
if [ "$(id -u)" = 0 ] && [ -n "${SUDO_UID:-}" ]; then
  trap '[ ! -d build ] || chown -R "$SUDO_UID:$SUDO_GID" build' EXIT
fi

if [ "${FUZZ_SECONDS:-60}" != 0 ]; then
  FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash scripts/fuzz.sh
fi

# One search under valgrind's memcheck, in a plain build of its own (77: no
# namespace could be made, a skip like that of the other socket tests).
bash scripts/valgrind-search.sh || [ $? = 77 ]

# The Debian package, from the release build: its files, its dependencies,
# its manual pages rendered (scripts/check-package.sh).
bash scripts/package.sh

cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  if [ -n "${FERNWICK_REQUIRE_WINDOWS:-}" ]; then
    echo "test.sh: no MinGW-w64 toolchain, and FERNWICK_REQUIRE_WINDOWS is set" >&2
    exit 1
  fi
  echo "test.sh: no MinGW-w64 toolchain, the Windows build is left out (scripts/install-deps.sh --windows adds it)"
  exit 0
fi
cmake --preset win32
cmake --build --preset win32 -j "$(nproc)"
ctest --preset win32

# The ZIP for Windows users, from the win32-release build: its files.
bash scripts/package-windows.sh
